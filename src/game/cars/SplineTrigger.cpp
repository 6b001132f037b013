/*
 * Hands a car that hits the entry to its spline-following code, and finds the entry's nearest
 * point.
 */
#include "game/cars/SplineTrigger.h"

#include "game/cars/CarController.h"
#include "platform/core/Object.h"

namespace jam::game::cars {

void SplineTrigger::Awake() {
    box_ = GetComponent<BoxCollider>();
}

Vec3 SplineTrigger::ClosestPoint(const Transform& car) const {
    if (auto* b = box_.get()) return b->ClosestPointOnBounds(car.position());
    // Without a box, the entry's own position serves.
    return transform().position();
}

void SplineTrigger::HandleCollide(CarController& car) {
    car.CarFollowSpline(*this);
}

}  // namespace jam::game::cars
