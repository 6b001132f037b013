#pragma once
#include "platform/core/Transform.h"

namespace jam::game::cars {

class CarController;

// The bounce off what a car ran into: back along its axis into its bay, and a shake.
class CarBackFire {
public:
    explicit CarBackFire(CarController& car) : car_(car) {}
    // Returns how long the move back takes.
    float BackFire(const Transform& obstacle);

    bool canrotate = true;  // false while a back-off shake runs

private:
    CarController& car_;
};

}  // namespace jam::game::cars
