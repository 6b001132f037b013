#pragma once
#include "game/cars/ICollide.h"
#include "platform/core/Component.h"

namespace jam::game::cars {

// The end of the way out on a car-only level: a car that reaches it leaves the level.
class DestroyCarTrigger : public Component, public ICollide {
public:
    void HandleCollide(CarController& car) override;
};

}  // namespace jam::game::cars
