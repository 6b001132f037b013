/*
 * Has any car that enters this volume destroy itself.
 */
#include "game/cars/DestroyCarTrigger.h"

#include "game/cars/CarController.h"

namespace jam::game::cars {

void DestroyCarTrigger::HandleCollide(CarController& car) {
    car.DestroyCar();
}

}  // namespace jam::game::cars
