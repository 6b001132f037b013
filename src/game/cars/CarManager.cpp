/*
 * Makes the newest manager to wake the shared CarManager instance.
 */
#include "game/cars/CarManager.h"

#include "platform/core/Engine.h"

namespace jam::game::cars {

void CarManager::Awake() {
    jam::RegisterReplacingInstance(Instance, this);
}

}  // namespace jam::game::cars
