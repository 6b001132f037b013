#pragma once
#include "platform/math/Vec.h"

namespace jam::game::cars {

class CarController;

// Straight driving along the car's own axis.
class CarMovement {
public:
    CarMovement(CarController& car, float speed) : car_(car), _speed(speed) {}

    // The car's forward axis when the swipe points ahead of it or across it, else its reverse.
    void SetMoveDirection(Vec3 swipe);
    Vec3 moveDirection() const { return _moveDirection; }
    // One frame of straight driving.
    void Step(float dt);

private:
    CarController& car_;

public:
    float _speed;
    Vec3 _moveDirection{};
};

}  // namespace jam::game::cars
