#include "platform/ui/Selectable.h"

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"

namespace jam {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(object());
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    const Color& c = !IsInteractable() ? colors.disabledColor
                     : pressed_        ? colors.pressedColor
                                       : colors.normalColor;
    targetGraphic->SetTint(c);
}

void Selectable::OnEnable() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = armed_ = false;
    scrolling_.reset();
    ApplyTint();
}

// Interactable may change through a group far above; follow it once a frame.
void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    scrolling_.reset();
    pressed_ = armed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerDrag(const PointerEvent& e) {
    if (ScrollRect* s = scrolling_.get()) {
        s->DragTo(e.position);
        return;
    }
    if (!HandsDragToScrollView() || Vec2::Distance(e.position, e.pressPosition) <= kDragThreshold)
        return;
    Object* above = object().parent();
    ScrollRect* s = above ? above->GetComponentInParent<ScrollRect>() : nullptr;
    if (!s || !s->isActiveAndEnabled()) return;
    pressed_ = armed_ = false;
    ApplyTint();
    scrolling_ = s;
    s->BeginDrag(e.pressPosition);
    s->DragTo(e.position);
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    if (ScrollRect* s = scrolling_.get()) s->EndDrag();
    scrolling_.reset();
    ApplyTint();
}

bool Selectable::TakeClick() {
    bool ok = armed_ && IsInteractable();
    armed_ = false;
    return ok;
}

}  // namespace jam
