#pragma once
#include "platform/physics/Collider.h"

namespace jam {

// A sphere around center; its radius grows with the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    Watched<float, Collider, &Collider::ShapeChanged> radius{this, 0.5f};
    Shape WorldShape() const override;

protected:
};

}  // namespace jam
