/*
 * Makes the first board to awake the shared instance.
 */
#include "game/cars/CarsBoard.h"

#include "platform/core/Engine.h"

namespace jam::game::cars {

void CarsBoard::Awake() {
    RegisterFirstInstance(Instance, this);
}

}  // namespace jam::game::cars
