/*
 * Converts between a node's layout units and screen pixels, and mixes a graphic's final colour.
 * Drawing applies the node's matrix, then ToScreen; hit-testing undoes the two in reverse order.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace jam {

DrawCmd UiNode::Box(const Rect& r) const {
    DrawCmd c;
    c.center = ToScreen(m.Apply(r.Center()));
    Vec2 s = m.Scale();
    c.size = {r.w * s.x * scale, r.h * s.y * scale};
    // Canvas turns are counter-clockwise with y up; on screen, y down, that is clockwise negative.
    if (!(m.b == 0 && m.c == 0)) c.rotation = -m.Angle();
    c.clipped = clipped;
    c.clip = clip;
    return c;
}

// All four corners are mapped because a turned rect can have its extremes at any of them.
Rect UiNode::ScreenBounds(const Rect& r) const {
    Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : corners) {
        Vec2 s = ToScreen(m.Apply(p));
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// On failure out is left untouched.
bool UiNode::ScreenToLayout(Vec2 screen, Vec2& out) const {
    Affine2 inv;
    if (!m.Invert(inv)) return false;
    out = inv.Apply(ToCanvas(screen));
    return true;
}

// Alphas multiply: 0.5 on the graphic under a node alpha of 0.5 draws at 0.25.
Color Graphic::DrawColor(const UiNode& node) const {
    Color c = color * tint_;
    c.a *= node.alpha;
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace jam
