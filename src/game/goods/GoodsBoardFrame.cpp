#include "game/goods/GoodsBoardFrame.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace jam::game::goods {

namespace {

// Pixels per canvas unit of a node's canvas; 1 without one.
float Scale(const jam::RectTransform& rt) {
    const jam::Canvas* c = rt.canvas();
    return c ? c->scaleFactor() : 1.f;
}

}  // namespace

jam::Rect GoodsBoardFrame::Band() const {
    const float h = static_cast<float>(jam::Camera::ScreenHeight());
    // Without the level's bar or the counters (a board played on its own), the band of the
    // 1080 x 1920 reference screen they leave.
    float upper = h * 570.f / 1920.f, lower = h * 1480.f / 1920.f;
    if (auto* gm = flow::Managers::GameManager::Instance.get())
        if (auto* bar = gm->GameplayUI.get())
            if (auto* rt = bar->GetComponent<jam::RectTransform>()) {
                const jam::Rect r = rt->GetScreenRect();
                upper = r.y + r.h + marginUnderBar * Scale(*rt);
            }
    if (auto* rt = counters.get()) lower = rt->GetScreenRect().y - marginOverCounters * Scale(*rt);
    return {0, upper, static_cast<float>(jam::Camera::ScreenWidth()), std::max(1.f, lower - upper)};
}

void GoodsBoardFrame::Frame() {
    jam::Camera* cam = jam::Camera::main.get();
    const int w = jam::Camera::ScreenWidth(), h = jam::Camera::ScreenHeight();
    if (!cam || w <= 0 || h <= 0) return;
    const jam::Rect band = Band();
    if (band == framed_ && w == width_ && h == height_) return;
    framed_ = band;
    width_ = w;
    height_ = h;
    // The orthographic size is half the height seen, in world units: the board's height fills
    // the band, or its width the screen, whichever is smaller on screen.
    const float fh = static_cast<float>(h), fw = static_cast<float>(w);
    const float size = std::max((top - bottom) * fh / (2 * band.h), width * fh / (2 * fw));
    // The middle of the band lies this far below the middle of the screen.
    const float below = band.y + band.h * 0.5f - fh * 0.5f;
    const float centre = (top + bottom) * 0.5f + size * below / (fh * 0.5f);
    cam->transform().localPosition = {0, 600, centre};
    cam->orthographicSize = size;
}

}  // namespace jam::game::goods
