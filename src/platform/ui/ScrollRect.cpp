#include "platform/ui/ScrollRect.h"

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectMask2D.h"

namespace jam {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::OnEnable() {
    RectTransform* v = viewRect();
    if (v && !v->GetComponent<RectMask2D>()) v->object().AddComponent<RectMask2D>();
}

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

void ScrollRect::MoveContent(Vec2 delta) {
    if (delta.x == 0 && delta.y == 0) return;
    content->anchoredPosition += delta;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::ClampContent() {
    if (content) MoveContent(ClampOffset());
}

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
    ClampContent();
}

void ScrollRect::BeginDrag(Vec2 screen) {
    RectTransform* v = viewRect();
    if (!v || !content || !v->ScreenToLayoutPoint(screen, dragStartPointer_)) return;
    dragStartContent_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::DragTo(Vec2 screen) {
    RectTransform* v = viewRect();
    Vec2 p;
    if (!dragging_ || !v || !content || !v->ScreenToLayoutPoint(screen, p)) return;
    Vec2 before = content->anchoredPosition;
    Vec2 target = dragStartContent_;
    if (horizontal) target.x += p.x - dragStartPointer_.x;
    if (vertical) target.y += p.y - dragStartPointer_.y;
    content->anchoredPosition = target;
    content->anchoredPosition += ClampOffset();
    if (!(content->anchoredPosition == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
    if (!dragging_) ClampContent();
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
