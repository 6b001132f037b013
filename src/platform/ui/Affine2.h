#pragma once
#include <cmath>
#include <numbers>

#include "platform/math/Vec.h"

namespace jam {

// 2D affine map in canvas units (y up): x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after o.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr bool IsIdentity() const {
        return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0;
    }
    // False when the map squashes to a line or a point (a zero scale): nothing can be hit.
    bool Invert(Affine2& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.f / det;
        out = {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
    Vec2 Scale() const { return {std::hypot(a, b), std::hypot(c, d)}; }
    // Counter-clockwise turn of the x axis, degrees.
    float Angle() const { return std::atan2(b, a) * 180.f / std::numbers::pi_v<float>; }

    // Scale, then turn counter-clockwise by degrees, both about pivot.
    static Affine2 About(Vec2 pivot, float degrees, Vec2 scale) {
        float r = degrees * std::numbers::pi_v<float> / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        Affine2 m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
        Vec2 moved = m.Apply(pivot);
        m.tx = pivot.x - moved.x;
        m.ty = pivot.y - moved.y;
        return m;
    }
};

}  // namespace jam
