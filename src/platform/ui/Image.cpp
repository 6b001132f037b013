/*
 * Draws a picture or a plain shape in a node's rect and decides whether a point hits it. Emit and
 * Raycast both go through ResolvedPicture and PictureRect, so the hit area follows the
 * aspect-fitted picture.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/math/Mathf.h"

namespace jam {

// The cached result, a failed lookup included, stays until pictureName changes.
std::shared_ptr<Picture> Image::ResolvedPicture() const {
    if (picture) return picture;
    if (pictureName.empty()) return nullptr;
    // Looked up once per name, so a missing picture logs once and the shape stands in.
    if (pictureName != resolvedName_) {
        resolvedName_ = pictureName;
        resolved_ = GetResources().GetPicture(pictureName);
        if (!resolved_) Log::Warning("Image: no picture named '" + pictureName + "'");
    }
    return resolved_;
}

// Shrinks the side that is too long and centres the rest: a 200x100 picture in a 100x100 rect
// becomes 100x50, moved up by 25.
Rect Image::PictureRect(const Rect& r, const Picture* pic) const {
    if (!pic || !preserveAspect || pic->width <= 0 || pic->height <= 0 || r.w <= 0 || r.h <= 0)
        return r;
    float aspect = static_cast<float>(pic->width) / static_cast<float>(pic->height);
    float w = r.w, h = r.h;
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

bool Image::Raycast(Vec2 p, const UiNode& node) const {
    if (!node.rect.Contains(p)) return false;
    // Without a threshold the whole rect counts, including margins left by preserveAspect.
    if (!(alphaHitTestMinimumThreshold > 0)) return true;
    auto pic = ResolvedPicture();
    Rect r = PictureRect(node.rect, pic.get());
    if (!pic) {
        if (shape != Shape::Ellipse || r.w <= 0 || r.h <= 0) return true;
        // Scales the offset from the centre by the half sizes, turning the ellipse into a unit
        // circle.
        float dx = (p.x - (r.x + r.w / 2)) / (r.w / 2), dy = (p.y - (r.y + r.h / 2)) / (r.h / 2);
        return dx * dx + dy * dy <= 1;
    }
    float fill = type == Type::Filled ? Mathf::Clamp01(fillAmount) : 1.f;
    if (r.w <= 0 || r.h <= 0 || p.x < r.x || p.x > r.x + r.w * fill || p.y < r.y || p.y > r.y + r.h)
        return false;
    size_t need = static_cast<size_t>(std::max(pic->width, 0)) * std::max(pic->height, 0) * 4;
    // Without a full set of pixels there is no alpha to test, so the picture's box decides.
    if (pic->width <= 0 || pic->height <= 0 || pic->rgba.size() < need) return true;
    // Layout y grows upward and picture rows run top to bottom.
    int px = std::clamp(static_cast<int>((p.x - r.x) / r.w * pic->width), 0, pic->width - 1);
    // A point on the far edge would index one past the last pixel, hence the clamp.
    int py =
        std::clamp(static_cast<int>((r.y + r.h - p.y) / r.h * pic->height), 0, pic->height - 1);
    return pic->At(px, py)[3] / 255.f >= alphaHitTestMinimumThreshold;
}

void Image::Emit(DrawList& list, const UiNode& node) const {
    Color c = DrawColor(node);
    float fill = type == Type::Filled ? Mathf::Clamp01(fillAmount) : 1.f;
    if (c.a <= 0 || fill <= 0) return;
    auto pic = ResolvedPicture();
    Rect r = PictureRect(node.rect, pic.get());
    if (!pic && fill < 1) r.w *= fill;  // a shape is cut; a picture is cut by the backend
    DrawCmd cmd = node.Box(r);
    cmd.color = c;
    if (pic) {
        cmd.kind = DrawCmd::Kind::Image;
        cmd.picture = std::move(pic);
        cmd.fillAmount = fill;
    } else {
        cmd.kind = shape == Shape::Ellipse ? DrawCmd::Kind::Ellipse : DrawCmd::Kind::Rect;
        // Box already returns pixels, so the radius needs the same scaling: 16 units at a total
        // scale of 0.5 make 8.
        if (shape == Shape::RoundedRect)
            cmd.cornerRadius = cornerRadius * node.m.Scale().y * node.scale;
    }
    list.Add(std::move(cmd));
}

}  // namespace jam
