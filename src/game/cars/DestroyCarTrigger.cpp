#include "game/cars/DestroyCarTrigger.h"

#include "game/cars/CarController.h"

namespace jam::game::cars {

void DestroyCarTrigger::HandleCollide(CarController& car) {
    // A long car still swinging onto its road near the exit may poke into it: it leaves by the
    // road (the exit takes it once it drives along it, see CarController::OnTriggerStay).
    if (auto* road = car.splineFollow(); road && road->joining()) return;
    car.DestroyCar();
}

}  // namespace jam::game::cars
