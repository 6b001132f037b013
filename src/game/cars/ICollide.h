#pragma once

namespace jam::game::cars {

class CarController;

// Something a spline car can drive into: the car entered this thing's volume.
class ICollide {
public:
    virtual ~ICollide() = default;
    virtual void HandleCollide(CarController& carController) = 0;
};

}  // namespace jam::game::cars
