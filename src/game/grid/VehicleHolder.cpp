/*
 * Slides a door between the local position it held on waking and that position plus an offset, and
 * hides a vehicle look's smoke when it wakes.
 */
#include "game/grid/VehicleHolder.h"

#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace jam::game::grid {

void VehicleDoor::Awake() {
    closedAt_ = transform().localPosition;
}

void VehicleDoor::Show() {
    open_ = true;
    // The running slide is stopped first, so a door turned back halfway is not pulled two ways.
    tween_.Kill();
    tween_ = jam::Tweens::LocalMove(&gameObject(), closedAt_ + openOffset, seconds);
}

void VehicleDoor::Hide() {
    open_ = false;
    tween_.Kill();
    tween_ = jam::Tweens::LocalMove(&gameObject(), closedAt_, seconds);
}

void VehicleHolder::Awake() {
    if (auto* s = smoke.get()) s->SetActive(false);
}

}  // namespace jam::game::grid
