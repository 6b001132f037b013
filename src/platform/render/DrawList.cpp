/*
 * Works out the colour of a draw command at one point of its box: ShadeAt blends the corner
 * colours, then scales the alpha by the band brightness from ShineAt.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace jam {

float DrawCmd::ShineAt(float u, float v) const {
    constexpr float kPi = 3.14159265358979f;
    float rad = shineAngle * kPi / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // The box's centred point along the band's direction, scaled so the box spans 0..1.
    float extent = 0.5f * (std::fabs(cs) + std::fabs(sn));
    // At angle 0 extent is 0.5, so u = 0.75 gives q = 0.5 and t = 0.75.
    float q = ((u - 0.5f) * cs + (v - 0.5f) * sn) / (extent > 0 ? extent : 1);
    float t = (q + 1) / 2;
    float half = std::max(shineWidth, 1e-4f) / 2;
    float d = std::fabs(t - shineAt);
    if (d >= half) return 0;
    // With softness 0 solid equals half, so the division by their difference below is not reached.
    float solid = half * (1 - std::clamp(shineSoftness, 0.f, 1.f));
    if (d <= solid) return 1;
    float k = 1 - (d - solid) / (half - solid);
    return k * k * (3 - 2 * k);  // smooth towards the band's edges
}

Color DrawCmd::ShadeAt(float u, float v) const {
    Color c = color;
    if (gradient) {
        Color top = Color::Lerp(corners[0], corners[1], u);
        Color bottom = Color::Lerp(corners[3], corners[2], u);
        c = c * Color::Lerp(top, bottom, v);
    }
    if (shine) c.a *= ShineAt(u, v);
    return c;
}

}  // namespace jam
