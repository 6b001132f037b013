#include "game/grid/PlayerAnimationController.h"

#include <cmath>

#include "game/grid/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace jam::game::grid {

void PlayerAnimationController::LateUpdate() {
    auto* me = GetComponent<PlayerController>();
    const float speed = me ? me->CurrentSpeed : 0.f;
    floats["Speed"] = speed;
    walked_ += speed * jam::Time::deltaTime();
    auto* b = body.get();
    if (!b) return;
    // Seen from above, a jump shows as the body growing over its shadow; a walk as a bob.
    const bool jumping = me && me->stat == PlayerStat::DidReachedSlot;
    float lift = 0;
    if (jumping) {
        const float seatY =
            gameObject().parent() ? gameObject().parent()->transform.position().y : 0.f;
        lift = std::max(0.f, transform().position().y - seatY) / PlayerController::kJumpHeight;
    }
    const float bob = speed > 1 ? 0.05f * std::fabs(std::sin(walked_ * 0.25f)) : 0.f;
    // Seated, a passenger fills its cushion: a walker's small figure would read as a dot.
    const float base = me && me->stat == PlayerStat::DidPlacedOnSlot ? kSeatedScale : 1.f;
    const float s = base + 0.45f * lift + bob;
    b->transform.localScale = {s, 1, s};
    if (auto* sh = shadow.get()) {
        sh->SetActive(jumping);
        sh->transform.localScale = {1 - 0.3f * lift, 1, 1 - 0.3f * lift};
    }
}

}  // namespace jam::game::grid
