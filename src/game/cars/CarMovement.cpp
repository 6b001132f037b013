#include "game/cars/CarMovement.h"

#include "game/cars/CarController.h"

namespace jam::game::cars {

namespace {
Vec3 Unit(Vec3 v) {
    return v.Length() <= 1e-5f ? Vec3{} : v.Normalized();
}
}  // namespace

void CarMovement::SetMoveDirection(Vec3 swipe) {
    Vec3 f = Unit(car_.Forward());
    Vec3 s = Unit(swipe);
    // A swipe straight across the car counts as forward; the tolerance keeps the rounding of a
    // turned axis from deciding an exact perpendicular.
    _moveDirection = Vec3::Dot(f, s) >= -1e-4f ? f : f * -1.f;
}

void CarMovement::Step(float dt) {
    car_.transform().Translate(_moveDirection * (_speed * dt));
}

}  // namespace jam::game::cars
