/*
 * Scrolls content by shifting its anchoredPosition, from drags while held and from velocity_ or a
 * spring once let go. Pointer events, or a control handing its drag on, run BeginDrag, then DragTo
 * for each move, then EndDrag; LateUpdate takes over when dragging_ is false. ClampOffset is the
 * one measure of how far the content is out of bounds, and dragging, coasting, springing and
 * clamping all use it. Listeners of onValueChanged get the normalized position after a move.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectMask2D.h"

namespace jam {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// The mask is added only when the view has none, so enabling again doesn't stack a second one.
void ScrollRect::OnEnable() {
    RectTransform* v = viewRect();
    if (v && !v->GetComponent<RectMask2D>()) v->object().AddComponent<RectMask2D>();
}

// For a view spanning 0 to 100 and content 300 wide at x -250, the content's right edge is at 50,
// so d.x is 50. An axis that doesn't scroll keeps 0.
Vec2 ScrollRect::ClampOffset() const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return {};
    Rect vr = v->rect(), cr = c->rect();
    Vec2 d;
    if (horizontal) {
        if (cr.w <= vr.w || cr.x > vr.x)
            d.x = vr.x - cr.x;
        else if (cr.x + cr.w < vr.x + vr.w)
            d.x = vr.x + vr.w - (cr.x + cr.w);
    }
    if (vertical) {
        float vTop = vr.y + vr.h, cTop = cr.y + cr.h;
        if (cr.h <= vr.h || cTop < vTop)
            d.y = vTop - cTop;
        else if (cr.y > vr.y)
            d.y = vr.y - cr.y;
    }
    return d;
}

// Needs content to be set; callers check it first. A zero move returns early, so resting content
// doesn't call the listeners every frame.
void ScrollRect::MoveContent(Vec2 delta) {
    if (delta.x == 0 && delta.y == 0) return;
    content->anchoredPosition += delta;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::ClampContent() {
    if (content) MoveContent(ClampOffset());
}

// With content 300 wide in a view of 100, the slack is 200, and content 50 left of the view's edge
// gives 0.25. An axis without slack reports its resting place, 0 for left or 1 for top.
Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return {0, 1};
    Rect vr = v->rect(), cr = c->rect();
    float sx = cr.w - vr.w, sy = cr.h - vr.h;
    return {sx > 0 ? (vr.x - cr.x) / sx : 0.f, sy > 0 ? (vr.y - cr.y) / sy : 1.f};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return;
    Rect vr = v->rect(), cr = c->rect();
    float sx = cr.w - vr.w, sy = cr.h - vr.h;
    Vec2 d;
    if (horizontal && sx > 0) d.x = vr.x - Mathf::Clamp01(p.x) * sx - cr.x;
    if (vertical && sy > 0) d.y = vr.y - Mathf::Clamp01(p.y) * sy - cr.y;
    MoveContent(d);
    // Axes skipped above because the content fits still get put at the left or top here, whatever
    // the movementType.
    ClampContent();
}

void ScrollRect::BeginDrag(Vec2 screen) {
    RectTransform* v = viewRect();
    if (!v || !content || !v->ScreenToLayoutPoint(screen, dragStartPointer_)) return;
    dragStartContent_ = content->anchoredPosition;
    velocity_ = {};
    dragging_ = true;
}

// The target is counted from where the drag began, not from the last move, so clamping and
// resistance don't pile up from one move to the next.
void ScrollRect::DragTo(Vec2 screen) {
    RectTransform* v = viewRect();
    Vec2 p;
    if (!dragging_ || !v || !content || !v->ScreenToLayoutPoint(screen, p)) return;
    Vec2 before = content->anchoredPosition;
    Vec2 target = dragStartContent_;
    if (horizontal) target.x += p.x - dragStartPointer_.x;
    if (vertical) target.y += p.y - dragStartPointer_.y;
    // Must be set before ClampOffset, which reads the content's current rect.
    content->anchoredPosition = target;
    if (movementType != MovementType::Unrestricted) {
        Vec2 off = ClampOffset();
        if (movementType == MovementType::Clamped) {
            content->anchoredPosition += off;
        } else {
            // Past an edge the content follows ever more slowly, never more than a view away.
            Rect vr = v->rect();
            // Pulled 100 past the edge of a 400 view, this gives (1 - 1 / 1.1375) * 400, about 48
            // units shown. The sign follows the pull, and an empty view gives 0.
            auto rubber = [](float over, float view) {
                if (view <= 0) return 0.f;
                return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view *
                       (over < 0 ? -1.f : 1.f);
            };
            content->anchoredPosition += off;
            content->anchoredPosition.x -= rubber(off.x, vr.w);
            content->anchoredPosition.y -= rubber(off.y, vr.h);
        }
    }
    float dt = Time::unscaledDeltaTime();
    // Without elapsed time the earlier velocity stays, avoiding a division by zero.
    if (dt > 0) velocity_ = (content->anchoredPosition - before) * (1 / dt);
    dragFrame_ = Time::frameCount();
    if (!(content->anchoredPosition == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
    // A finger held still before it lets go throws nothing.
    if (dragging_ && dragFrame_ != Time::frameCount()) velocity_ = {};
    if (dragging_ || !content) return;
    float dt = Time::unscaledDeltaTime();
    if (movementType == MovementType::Clamped) {
        if (inertia && dt > 0) MoveContent(velocity_ * dt);
        // Coasting into an edge stops there.
        Vec2 off = ClampOffset();
        if (off.x != 0) velocity_.x = 0;
        if (off.y != 0) velocity_.y = 0;
        ClampContent();
    } else if (movementType == MovementType::Elastic) {
        Vec2 off = ClampOffset();
        if (off.x != 0 || off.y != 0) {
            // Springs back: most of the way within `elasticity` seconds.
            velocity_ = {};
            // The share depends on elapsed time, so the spring feels alike at different frame
            // rates: after `elasticity` seconds about 95% of the way is done. Zero or less snaps
            // back at once.
            float k = elasticity > 0 ? 1 - std::exp(-3 * dt / elasticity) : 1.f;
            Vec2 step = off * k;
            // The exponential alone would never quite arrive, so the last half unit is taken in
            // one step.
            if (std::fabs(off.x - step.x) < 0.5f) step.x = off.x;
            if (std::fabs(off.y - step.y) < 0.5f) step.y = off.y;
            MoveContent(step);
        } else if (inertia && dt > 0) {
            MoveContent(velocity_ * dt);
        }
    } else if (inertia && dt > 0) {
        MoveContent(velocity_ * dt);
    }
    if (!inertia) {
        velocity_ = {};
    } else {
        // At a rate of 0.135, half a second leaves about 37% of the speed. The clamp keeps a rate
        // above 1 from speeding it up.
        velocity_ = velocity_ * std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
        if (std::fabs(velocity_.x) < 5 && std::fabs(velocity_.y) < 5) velocity_ = {};  // at rest
    }
}

void ScrollRect::OnPointerDown(const PointerEvent& e) {
    BeginDrag(e.position);
}
void ScrollRect::OnPointerDrag(const PointerEvent& e) {
    DragTo(e.position);
}
void ScrollRect::OnPointerUp(const PointerEvent&) {
    EndDrag();
}

}  // namespace jam
