#include "platform/ui/UiEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace jam {

namespace {
constexpr float kPi = 3.14159265358979f;
}

Vec2 UiSoftShadow::Offset() const {
    float rad = offsetAngle * kPi / 180.f;
    // Clockwise on screen is clockwise with y up mirrored: down is -y in canvas units.
    return {std::cos(rad) * offsetDistance, -std::sin(rad) * offsetDistance};
}

void UiGradient::Corners(Color out[4]) const {
    // Box corners (u, v from the top-left): top-left, top-right, bottom-right, bottom-left.
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    if (direction == Direction::Diagonal) {
        out[0] = color1;
        out[1] = color2;
        out[2] = color4;
        out[3] = color3;
        return;
    }
    float angle = direction == Direction::Horizontal ? 0
                  : direction == Direction::Vertical ? 90
                                                     : rotation;
    float rad = angle * kPi / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    float extent = 0.5f * (std::fabs(cs) + std::fabs(sn));
    for (int i = 0; i < 4; ++i) {
        float q = ((us[i] - 0.5f) * cs + (vs[i] - 0.5f) * sn) / (extent > 0 ? extent : 1);
        float t = std::clamp((q + 1) / 2 - offset, 0.f, 1.f);
        out[i] = Color::Lerp(color1, color2, t);
    }
}

void UiShiny::Start() {
    startedAt_ = updateMode == 1 ? Time::unscaledTime() : Time::time();
}

float UiShiny::BandAt(double seconds) const {
    // The band enters from before 0 and leaves past 1, so a pass starts and ends unlit.
    auto across = [&](float f) { return -width / 2 + f * (1 + width); };
    if (!play || !(duration > 0)) return across(std::clamp(effectFactor, 0.f, 1.f));
    double t = seconds - startedAt_;
    if (t < 0) t = 0;
    if (!loop) return t < duration ? across(static_cast<float>(t / duration)) : -1.f;
    double cycle = duration + std::max(loopDelay, 0.f);
    double phase = std::fmod(t, cycle);
    return phase < duration ? across(static_cast<float>(phase / duration)) : -1.f;
}

}  // namespace jam
