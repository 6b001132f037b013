#pragma once
#include "game/cars/ICollide.h"
#include "platform/core/Component.h"

namespace jam::game::cars {

// A checkpoint on a road: a car passing it raises the level's checkpoint event.
class CheckPointTrigger : public Component, public ICollide {
public:
    void HandleCollide(CarController& car) override;
};

}  // namespace jam::game::cars
