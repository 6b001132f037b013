#pragma once
#include <vector>

#include "game/cars/ICollide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::cars {

// A checkpoint on a road: a car passing it raises the level's checkpoint event, once per car.
// The approach to a barrier is a run of these volumes along the road, all answering to the
// first (`owner`), so the barrier has swung open by the time the car reaches it.
class CheckPointTrigger : public Component, public ICollide {
public:
    Ref<CheckPointTrigger> owner;
    void HandleCollide(CarController& car) override;

private:
    std::vector<Ref<CarController>> passed_;
};

}  // namespace jam::game::cars
