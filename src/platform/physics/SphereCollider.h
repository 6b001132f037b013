#pragma once
#include "platform/physics/Collider.h"

namespace jam {

// A sphere around center; its radius grows with the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape WorldShape() const override;

protected:
    Vec3 ShapeParams() const override { return {radius, 0, 0}; }
};

}  // namespace jam
