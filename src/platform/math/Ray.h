#pragma once
#include "platform/math/Vec.h"

namespace jam {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float d) const { return origin + direction * d; }
};

}  // namespace jam
