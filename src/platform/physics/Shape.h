#pragma once
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"

namespace jam {

// A collider's volume in world space. Boxes turn only about y (yaw); their local x axis is
// (cos, 0, -sin) and local z axis (sin, 0, cos). Spheres are treated as upright cylinders of
// their radius by the plane overlap tests, which is exact for the flat board.
struct Shape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 half;  // box half size along its own axes; a sphere's radius in every component
    float cosYaw = 1, sinYaw = 0;
    Vec3 lo, hi;  // world-aligned bounding box

    static Shape Box(Vec3 center, Vec3 half, float cosYaw, float sinYaw);
    static Shape Sphere(Vec3 center, float radius);
    float radius() const { return half.x; }
    Vec3 axisX() const { return {cosYaw, 0, -sinYaw}; }
    Vec3 axisZ() const { return {sinYaw, 0, cosYaw}; }
};

// Ray against a shape: the entry distance along a unit direction, or false when the ray misses
// within maxDistance or starts inside the shape (a ray never hits the volume it starts in).
bool RayIntersect(const Shape& s, const Ray& ray, float maxDistance, float& distance, Vec3& normal);

// Overlap on the x/z plane (yaw included) and along y. Shapes that only touch do not overlap,
// so tightly packed pieces on the board do not fire triggers against their neighbours.
bool ShapesOverlap(const Shape& a, const Shape& b);

}  // namespace jam
