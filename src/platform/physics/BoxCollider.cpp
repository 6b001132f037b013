#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Object.h"

namespace jam {

namespace {
// cos and sin of the yaw of a world rotation, read from where it turns the forward axis.
void YawOf(const Quat& q, float& c, float& s) {
    Vec3 f = q * Vec3::Forward();
    float len = std::sqrt(f.x * f.x + f.z * f.z);
    if (len > 1e-4f) {
        s = f.x / len;
        c = f.z / len;
        return;
    }
    // Pitched straight up or down: the right axis still lies in the plane.
    Vec3 r = q * Vec3::Right();
    len = std::sqrt(r.x * r.x + r.z * r.z);
    if (len > 1e-4f) {
        c = r.x / len;
        s = -r.z / len;
        return;
    }
    c = 1;
    s = 0;
}
}  // namespace

Shape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Vec3 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
              std::fabs(size.z * scale.z) * 0.5f};
    float c, s;
    YawOf(t.rotation(), c, s);
    return Shape::Box(t.TransformPoint(center), half, c, s);
}

}  // namespace jam
