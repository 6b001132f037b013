/*
 * Stores a world-aligned box as centre and half size, and derives its corners from them for each
 * test. Faces count as part of the box, and extents must not be negative.
 */
#pragma once
#include <algorithm>

#include "platform/math/Vec.h"

namespace jam {

// World-aligned box given by its centre and half size.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    // Corners (0,0,0) and (4,2,2) give centre (2,1,1) and extents (2,1,1).
    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }
    bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    Vec3 ClosestPoint(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        // A point inside comes back unchanged. std::clamp is undefined when lo exceeds hi, as
        // negative extents would cause.
        return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y),
                std::clamp(p.z, lo.z, hi.z)};
    }
    bool Intersects(const Bounds& o) const {
        Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z &&
               b0.z <= a1.z;
    }
};

}  // namespace jam
