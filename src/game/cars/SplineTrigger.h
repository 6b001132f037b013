#pragma once
#include "game/cars/ICollide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/Spline.h"

namespace jam::game::cars {

// A road entry: a car that drives into its box is taken over by the road's spline.
class SplineTrigger : public Component, public ICollide {
public:
    Ref<Spline> _path;
    // The road's cart speed, units per second.
    float speed = 70;

    Spline* Path() const { return _path.get(); }
    // The point of the entry's box (world-aligned bounds) nearest to the car.
    Vec3 ClosestPoint(const Transform& car) const;
    void HandleCollide(CarController& car) override;
    void Awake() override;

private:
    Ref<BoxCollider> box_;
};

}  // namespace jam::game::cars
