/*
 * Supplies small scalar helpers for interpolation, stepping, tolerant comparison, degree
 * differences and rounding.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace jam::Mathf {

inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// The equality test avoids dividing by zero; a reversed range works too: (10, 0, 2.5) gives 0.75.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
// Snaps to the target within maxDelta, so steps of 3 from 0 to 10 give 3, 6, 9, 10.
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// The tolerance is relative for magnitudes above 1 and a fixed 1e-6 below.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Smallest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    // fmod keeps the sign: 350 to 10 gives -340, corrected to 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace jam::Mathf
