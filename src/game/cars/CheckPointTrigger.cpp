/*
 * Counts each car once per run of volumes: all volumes with an owner share the owner's list, so a
 * car already recorded there raises no second event.
 */
#include "game/cars/CheckPointTrigger.h"

#include "game/cars/CarController.h"

#include "game/flow/EventManager.h"

using jam::game::flow::EventManager;

namespace jam::game::cars {

void CheckPointTrigger::HandleCollide(CarController& car) {
    CheckPointTrigger& first = owner ? *owner : *this;
    for (auto& p : first.passed_)
        if (p.get() == &car) return;
    first.passed_.emplace_back(&car);
    EventManager::InvokeOnCollideCheckPointTrigger();
}

}  // namespace jam::game::cars
