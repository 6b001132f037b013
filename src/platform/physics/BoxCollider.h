#pragma once
#include "platform/physics/Collider.h"

namespace jam {

// A box of the given size around center, scaled by the object's lossy scale and turned by the
// yaw of its world rotation (pitch and roll are ignored: the board is flat).
class BoxCollider : public Collider {
public:
    Watched<Vec3, Collider, &Collider::ShapeChanged> size{this, Vec3{1, 1, 1}};
    Shape WorldShape() const override;
};

}  // namespace jam
