/*
 * Builds, composes, interpolates and decomposes rotations stored as quaternions. Euler multiplies
 * three AngleAxis turns, and EulerAngles reads the angles back from the product's matrix terms. In
 * a product the right-hand rotation acts first, so operand order matters. The formulas rely on
 * unit length, which most of them do not restore.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <numbers>

namespace jam {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.f;
// Maps -90 to 270, and folds values within 1e-4 of a full turn to 0 so rounding noise just below
// zero does not read as nearly 360.
float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 360.f - 1e-4f) a = 0;
    return a;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    axis = axis.Normalized();
    float h = degrees * kDeg * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
    // yaw (y) * pitch (x) * roll (z)
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler() above: R = Ry * Rx * Rz.
    float sinx = 2.f * (w * x - y * z);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sinx = std::clamp(sinx, -1.f, 1.f);
    float ex, ey, ez;
    // Looking straight up or down, yaw and roll turn about the same line and cannot be told apart,
    // so roll is set to 0 and yaw carries the whole turn.
    if (std::fabs(sinx) > 0.9999f) {
        ex = std::copysign(90.f, sinx);
        ey = std::atan2(2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) / kDeg * -1.f;
        ez = 0;
    } else {
        ex = std::asin(sinx) / kDeg;
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) / kDeg;
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) / kDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.f;
    return v + t * w + Vec3::Cross(q, t);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches 0, so a renormalised linear blend replaces the
    // division by it.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        float l = std::sqrt(Dot(r, r));
        return {r.x / l, r.y / l, r.z / l, r.w / l};
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 2 * 45 = 90
// degrees.
float Quat::Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    return 2.f * std::acos(d) / kDeg;
}

Quat Quat::LookRotation(Vec3 f, Vec3 up) {
    f = f.Normalized();
    if (f.SqrLength() < 1e-12f) return {};
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrLength() < 1e-12f) r = {1, 0, 0};
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
          m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch makes s four times a component that is not small, keeping the divisions well
    // conditioned. A half turn about y has trace -1 and m11 = 1, so the third branch gives s = 4
    // and y = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

}  // namespace jam
