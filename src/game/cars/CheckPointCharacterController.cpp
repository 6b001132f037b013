/*
 * Makes a figure bounce on each checkpoint event. Disabling zeroes the handler id, which lets the
 * next OnEnable subscribe again without ever holding two subscriptions.
 */
#include "game/cars/CheckPointCharacterController.h"

#include <string>

#include "game/cars/CheckPointEvent.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace jam::game::cars {

void CheckPointCharacterController::OnEnable() {
    if (!handler_)
        handler_ = SubscribeToCheckPoints(this, &CheckPointCharacterController::CheckPointDidOpen);
}

void CheckPointCharacterController::OnDisable() {
    UnsubscribeFromCheckPoints(handler_);
}

void CheckPointCharacterController::CheckPointDidOpen() {
    if (auto* a = GetComponent<FigureAnimator>()) a->SetTrigger("CarPass");
}

void FigureAnimator::SetTrigger(const char* name) {
    if (std::string(name) != "CarPass") return;
    ++cheers;
    // Ends the running punch first, so two cheers never pull on the same scale.
    Tweens::Kill(&gameObject(), true);
    Tweens::PunchScale(&gameObject(), {0.45f, 0.45f, 0.45f}, 0.4f, 6, 1);
}

}  // namespace jam::game::cars
