/*
 * Builds the sphere's world-space Shape; absolute values keep the radius non-negative when the
 * scale is mirrored or radius is negative.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"

namespace jam {

Shape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Shape::Sphere(t.TransformPoint(center), std::fabs(radius) * k);
}

}  // namespace jam
