/*
 * Tracks a press on a control, shows its state as a tint or an animator trigger, and decides
 * whether the press ends as a click or as a scroll. Pointer down sets pressed_ and armed_; a long
 * enough drag clears both and passes the movement to the ScrollRect above. ApplyTint runs after
 * these changes and once a frame.
 */
#include "platform/ui/Selectable.h"

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"

namespace jam {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(object());
}

void Selectable::ApplyTint() {
    // Disabled wins over pressed, so a control switched off while held shows as disabled.
    int state = !IsInteractable() ? 2 : pressed_ ? 1 : 0;
    if (transition == Transition::Animation) {
        if (targetGraphic) targetGraphic->SetTint(Color::White());
        auto* anim = GetComponent<Animator>();
        // ApplyTint runs every frame, so the trigger is set only when the state differs from the
        // last one fired.
        if (!anim || state == firedState_) return;
        firedState_ = state;
        anim->SetTrigger(state == 2   ? animationTriggers.disabledTrigger
                         : state == 1 ? animationTriggers.pressedTrigger
                                      : animationTriggers.normalTrigger);
        return;
    }
    // Forgets the fired state, so a later switch back to Animation fires the current one again.
    firedState_ = -1;
    if (!targetGraphic) return;
    if (transition != Transition::ColorTint) {
        targetGraphic->SetTint(Color::White());
        return;
    }
    const Color& c = state == 2   ? colors.disabledColor
                     : state == 1 ? colors.pressedColor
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
    // Once handed over, the rest of the drag goes straight to the scroll view, with no threshold
    // test.
    if (ScrollRect* s = scrolling_.get()) {
        s->DragTo(e.position);
        return;
    }
    if (!HandsDragToScrollView() || Vec2::Distance(e.position, e.pressPosition) <= kDragThreshold)
        return;
    Object* above = object().parent();
    ScrollRect* s = above ? above->GetComponentInParent<ScrollRect>() : nullptr;
    if (!s || !s->isActiveAndEnabled()) return;
    // Clearing armed_ is what makes TakeClick refuse the click after a scroll.
    pressed_ = armed_ = false;
    ApplyTint();
    scrolling_ = s;
    // Starting from the press position lets the content catch up with the distance spent on the
    // threshold.
    s->BeginDrag(e.pressPosition);
    s->DragTo(e.position);
}

// armed_ is left set, so a click handled after the release can still be taken.
void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    if (ScrollRect* s = scrolling_.get()) s->EndDrag();
    scrolling_.reset();
    ApplyTint();
}

bool Selectable::TakeClick() {
    // Asked again here because the control may have been disabled during the press.
    bool ok = armed_ && IsInteractable();
    armed_ = false;
    return ok;
}

}  // namespace jam
