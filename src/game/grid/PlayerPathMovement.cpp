/*
 * Moves the cart along the line by tweening its distance, while the cart's own speed is held at 0.
 * Update compares that distance with TargretPosition, which PlayersManager changes as the line
 * advances, and starts a new walk when the goal has moved. A place short of the path's end leaves
 * the passenger in FollowingStopped, ready to move up. The end itself leads to Completed, which is
 * final, and hands control to PlayerController.
 */
#include "game/grid/PlayerPathMovement.h"

#include <sstream>

#include "game/grid/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace jam::game::grid {

void PlayerPathMovement::FollowPath() {
    std::ostringstream line;
    line << " Follow Path " << gameObject().name << " TargretPosition " << TargretPosition
         << " CurrentPosition " << CurrentPosition;
    jam::Log::Warning(line.str());
    auto* cart = pathCart.get();
    if (!cart) return;
    cart->SetEnabled(true);
    cart->speed = 0;
    // The old tween has to go first, or two of them would set the same distance. walkingTo_
    // records the goal so that Update can tell a moved target from the one already being walked
    // to.
    walk_.Kill();
    walkingTo_ = TargretPosition;
    jam::Ref<jam::SplineFollower> ref(cart);
    walk_ = jam::Tweens::To<float>([ref] { return ref ? ref->distance() : 0.f; },
                                   [ref](float d) {
                                       if (ref) ref->SetDistance(d);
                                   },
                                   TargretPosition, MaxSpeed)
                .SetSpeedBased()
                .SetEase(jam::Ease::Linear)
                .SetTarget(&gameObject());
    state = PathFollowState::Following;
}

void PlayerPathMovement::StopFollowPath() {
    walk_.Kill();
    if (auto* cart = pathCart.get()) cart->speed = 0;
    state = PathFollowState::FollowingStopped;
}

bool PlayerPathMovement::isPathCompleted() const {
    return pathCart && pathCart->CompletionRatio() == 1.f;
}

void PlayerPathMovement::Update() {
    auto* cart = pathCart.get();
    if (!cart || state == PathFollowState::Completed) return;
    const float at = cart->distance();
    if (at != TargretPosition) {
        // The line moved up: walk on to the new place, also when the old one was not reached.
        if (state == PathFollowState::FollowingStopped ||
            (state == PathFollowState::Following && walkingTo_ != TargretPosition))
            FollowPath();
    } else if (state == PathFollowState::Following) {
        cart->speed = 0;
        state = PathFollowState::FollowingStopped;
    }
    pathCompleteRatio = cart->CompletionRatio();
    // With a path of 100 and a Spacing of 10, the second passenger rests at 90 and fails this
    // test; once the head has left, its target becomes 100 and it walks on to pass it.
    if (pathCompleteRatio == 1.f) {
        cart->speed = 0;
        walk_.Kill();
        state = PathFollowState::Completed;
        if (auto* c = GetComponent<PlayerController>()) c->PathDidCompleted();
        cart->SetEnabled(false);
    }
}

}  // namespace jam::game::grid
