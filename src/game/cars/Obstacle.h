#pragma once
#include "game/cars/ICollide.h"
#include "platform/core/Component.h"

namespace jam::game::cars {

// A wall or cone: a car that drives into it stops and bounces back, and it wobbles.
class Obstacle : public Component, public ICollide {
public:
    float shakeRotateForce = 0;
    float shakeRotateDuration = 0;
    int shakeRotateVibrato = 0;
    float shakeRotateElasticity = 0;

    void HandleCollide(CarController& car) override;
};

}  // namespace jam::game::cars
