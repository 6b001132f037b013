#pragma once
#include "platform/math/Vec.h"

namespace jam {

// Rotation as a unit quaternion. Euler angles are in degrees, applied in the order z, x, y
// (roll, pitch, yaw), the usual order for a y-up world.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    static Quat Euler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    Vec3 EulerAngles() const;  // each in [0, 360)
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    static float Dot(const Quat& a, const Quat& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quat Slerp(Quat a, Quat b, float t);
    static float Angle(const Quat& a, const Quat& b);
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    bool operator==(const Quat&) const = default;
};

}  // namespace jam
