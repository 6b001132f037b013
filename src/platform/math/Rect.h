#pragma once
#include "platform/math/Vec.h"

namespace jam {

// Axis-aligned rectangle: x, y is the lower-left corner (y grows upward, like the canvas).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace jam
