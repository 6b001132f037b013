#pragma once
#include <vector>

#include "platform/math/Vec.h"
#include "platform/nav/GridPath.h"

namespace jam {

// A path over a NavArea: where it starts, the points where it turns, and where it ends.
struct NavPath {
    PathStatus status = PathStatus::Invalid;
    std::vector<Vec3> corners;
    float Length() const {
        float l = 0;
        for (size_t i = 1; i < corners.size(); ++i) l += Vec3::Distance(corners[i - 1], corners[i]);
        return l;
    }
};

}  // namespace jam
