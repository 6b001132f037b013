/*
 * Builds box and sphere volumes with their axis-aligned bounds and tests them against rays and
 * each other. Overlap is a y interval test on the bounds plus a flat x/z test, so a sphere acts as
 * an upright cylinder there, while rays meet its round surface. Half extents are taken as
 * non-negative.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace jam {

namespace {
// Shapes must overlap by more than this to count, so pieces laid edge to edge stay apart.
constexpr float kTouch = 1e-5f;
constexpr float kParallel = 1e-9f;

struct Flat {
    float x, z;
};
float Dot(Flat a, Flat b) {
    return a.x * b.x + a.z * b.z;
}

// Gives half the length of the box's shadow on a unit axis: halves 2 and 1 at yaw 0 on axis (0.6,
// 0.8) give 1.2 + 0.8 = 2.
float BoxRadiusOn(const Shape& b, Flat axis) {
    Flat ax{b.cosYaw, -b.sinYaw}, az{b.sinYaw, b.cosYaw};
    return b.half.x * std::fabs(Dot(ax, axis)) + b.half.z * std::fabs(Dot(az, axis));
}

// Two rectangles are apart when a gap shows along one of their four edge directions, so no other
// axis needs testing.
bool BoxBox(const Shape& a, const Shape& b) {
    Flat d{b.center.x - a.center.x, b.center.z - a.center.z};
    const Flat axes[4] = {
        {a.cosYaw, -a.sinYaw}, {a.sinYaw, a.cosYaw}, {b.cosYaw, -b.sinYaw}, {b.sinYaw, b.cosYaw}};
    for (Flat n : axes)
        if (std::fabs(Dot(d, n)) >= BoxRadiusOn(a, n) + BoxRadiusOn(b, n) - kTouch) return false;
    return true;
}

// Works in the box's own frame, where clamping the circle's centre gives the nearest point of the
// box. With halves of 1 and the centre at (4, 5) the rest is (3, 4), a distance of 5.
bool CircleBox(const Shape& c, const Shape& b) {
    Flat d{c.center.x - b.center.x, c.center.z - b.center.z};
    float lx = Dot(d, {b.cosYaw, -b.sinYaw});
    float lz = Dot(d, {b.sinYaw, b.cosYaw});
    float qx = lx - std::clamp(lx, -b.half.x, b.half.x);
    float qz = lz - std::clamp(lz, -b.half.z, b.half.z);
    float r = c.radius() - kTouch;
    return r > 0 && qx * qx + qz * qz < r * r;
}

bool CircleCircle(const Shape& a, const Shape& b) {
    float dx = a.center.x - b.center.x, dz = a.center.z - b.center.z;
    float r = a.radius() + b.radius() - kTouch;
    // Without the r > 0 test, squaring a negative sum would turn it into a positive reach.
    return r > 0 && dx * dx + dz * dz < r * r;
}
}  // namespace

Shape Shape::Box(Vec3 center, Vec3 half, float cosYaw, float sinYaw) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.half = half;
    s.cosYaw = cosYaw;
    s.sinYaw = sinYaw;
    // Halves 2 and 1 turned by 90 degrees give ex 1 and ez 2.
    float ex = half.x * std::fabs(cosYaw) + half.z * std::fabs(sinYaw);
    float ez = half.x * std::fabs(sinYaw) + half.z * std::fabs(cosYaw);
    s.lo = {center.x - ex, center.y - half.y, center.z - ez};
    s.hi = {center.x + ex, center.y + half.y, center.z + ez};
    return s;
}

Shape Shape::Sphere(Vec3 center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.half = {radius, radius, radius};
    s.lo = center - s.half;
    s.hi = center + s.half;
    return s;
}

// Needs a unit direction, and writes distance and normal only on a hit.
bool RayIntersect(const Shape& s, const Ray& ray, float maxDistance, float& distance,
                  Vec3& normal) {
    Vec3 rel = ray.origin - s.center;
    if (s.kind == Shape::Kind::Sphere) {
        float r = s.radius();
        float c = Vec3::Dot(rel, rel) - r * r;
        if (c < 0) return false;  // starts inside
        float b = Vec3::Dot(rel, ray.direction);
        if (b > 0) return false;  // starts outside and points away
        float disc = b * b - c;
        if (disc < 0) return false;
        // This is the nearer root: a ray 5 from the centre of a radius 1 sphere, aimed straight at
        // it, has b -5, c 24 and t 4.
        float t = -b - std::sqrt(disc);
        if (t < 0) t = 0;
        if (t > maxDistance) return false;
        distance = t;
        normal = (ray.GetPoint(t) - s.center).Normalized();
        return true;
    }
    const Vec3 axes[3] = {s.axisX(), Vec3::Up(), s.axisZ()};
    const float half[3] = {s.half.x, s.half.y, s.half.z};
    float tMin = -INFINITY, tMax = INFINITY;
    int entryAxis = -1;
    float entrySign = 0;
    for (int i = 0; i < 3; ++i) {
        float o = Vec3::Dot(rel, axes[i]);
        float d = Vec3::Dot(ray.direction, axes[i]);
        if (std::fabs(d) < kParallel) {
            if (o < -half[i] || o > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - o) / d, t1 = (half[i] - o) / d;
        float sign = -1;  // entering through the negative face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        // The ray is in the box once it has entered all the slabs, so the latest entry gives the
        // distance and the face.
        if (t0 > tMin) {
            tMin = t0;
            entryAxis = i;
            entrySign = sign;
        }
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    // A negative tMin means the ray starts inside the box or has it behind.
    if (entryAxis < 0 || tMin < 0 || tMin > maxDistance) return false;
    distance = tMin;
    normal = axes[entryAxis] * entrySign;
    return true;
}

bool ShapesOverlap(const Shape& a, const Shape& b) {
    // Along y, touching counts: flat volumes lying on the same plane must still meet.
    if (a.lo.y > b.hi.y || b.lo.y > a.hi.y) return false;
    bool aBox = a.kind == Shape::Kind::Box, bBox = b.kind == Shape::Kind::Box;
    if (aBox && bBox) return BoxBox(a, b);
    if (aBox) return CircleBox(b, a);
    if (bBox) return CircleBox(a, b);
    return CircleCircle(a, b);
}

}  // namespace jam
