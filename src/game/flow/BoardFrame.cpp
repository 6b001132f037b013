#include "game/flow/BoardFrame.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace jam::game::flow {

namespace {

// Pixels per canvas unit of a node's canvas; 0 without one.
float CanvasScale(const jam::RectTransform& rt) {
    const jam::Canvas* c = rt.canvas();
    return c ? c->scaleFactor() : 0.f;
}

}  // namespace

jam::Rect BoardFrame::Band() const {
    const jam::Renderer& r = jam::GetRenderer();
    const float h = static_cast<float>(jam::Camera::ScreenHeight());
    // Without the level's bar (a board played on its own), its place on the 1080 x 1920
    // reference screen, scaled.
    float unit = h / 1920.f, upper = h * 570.f / 1920.f;
    if (auto* gm = Managers::GameManager::Instance.get())
        if (auto* bar = gm->GameplayUI.get())
            if (auto* rt = bar->GetComponent<jam::RectTransform>(); rt && CanvasScale(*rt) > 0) {
                const jam::Rect b = rt->GetScreenRect();
                unit = CanvasScale(*rt);
                upper = b.y + b.h + marginUnderBar * unit;
            }
    float lower;
    if (auto* rt = counters.get()) {
        lower = rt->GetScreenRect().y -
                marginOverBottom * (CanvasScale(*rt) > 0 ? CanvasScale(*rt) : unit);
    } else {
        const jam::Rect safe = r.SafeArea();
        lower = safe.y + safe.h - kBannerBandDp * r.PixelsPerDp() - marginOverBottom * unit;
    }
    return {0, upper, static_cast<float>(jam::Camera::ScreenWidth()), std::max(1.f, lower - upper)};
}

void BoardFrame::Frame() {
    jam::Camera* cam = jam::Camera::main.get();
    const int w = jam::Camera::ScreenWidth(), h = jam::Camera::ScreenHeight();
    if (!cam || w <= 0 || h <= 0) return;
    const jam::Rect band = Band();
    if (band == framed_ && w == width_ && h == height_) return;
    framed_ = band;
    width_ = w;
    height_ = h;
    // The orthographic size is half the height seen, in world units: the board's height fills
    // the band, or its width its share of the screen, whichever is smaller on screen.
    const float fh = static_cast<float>(h), fw = static_cast<float>(w);
    const float size = std::max((top - bottom) * fh / (2 * band.h),
                                (right - left) * fh / (2 * fw * std::max(0.05f, widthShare)));
    // The middle of the band lies this far below the middle of the screen.
    const float below = band.y + band.h * 0.5f - fh * 0.5f;
    const float centre = (top + bottom) * 0.5f + size * below / (fh * 0.5f);
    const jam::Vec3 at = cam->transform().localPosition;
    cam->transform().localPosition = {(left + right) * 0.5f, at.y, centre};
    cam->orthographicSize = size;
}

}  // namespace jam::game::flow
