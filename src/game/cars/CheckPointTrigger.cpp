/*
 * Turns a car's entry into the level-wide checkpoint event, whichever car it was.
 */
#include "game/cars/CheckPointTrigger.h"

#include "game/flow/EventManager.h"

using jam::game::flow::EventManager;

namespace jam::game::cars {

void CheckPointTrigger::HandleCollide(CarController&) {
    EventManager::InvokeOnCollideCheckPointTrigger();
}

}  // namespace jam::game::cars
