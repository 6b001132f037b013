/*
 * Turns normalised time into eased progress through a switch over closed-form curves, and converts
 * curves to and from their text names. Evaluate pins both ends first, so the formulas see only t
 * strictly between 0 and 1. The power curves share In, Out and InOut, and the bounce variants are
 * remapped from a single OutBounce. The name table is indexed by enum value, so its order must
 * follow the enum's.
 */
#include "platform/math/Ease.h"

#include <cmath>
#include <numbers>

namespace jam {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness n, each shifted to its own centre and raised so that
// neighbours meet at 1. At t = 1 / d the first gives 7.5625 / 2.75^2 = 1, and the second gives
// 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float b, int e) {
    float r = 1;
    for (int i = 0; i < e; ++i) r *= b;
    return r;
}

float In(int p, float t) {
    return Pow(t, p);
}
// In mirrored in both time and value: for p = 2, t = 0.25 gives 1 - 0.75^2 = 0.4375.
float Out(int p, float t) {
    return 1.f - Pow(1.f - t, p);
}
float InOut(int p, float t) {
    return t < 0.5f ? Pow(2.f, p - 1) * Pow(t, p) : 1.f - Pow(-2.f * t + 2.f, p) / 2.f;
}

constexpr std::string_view kNames[] = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
    "InOutBounce",
};
constexpr int kCount = static_cast<int>(std::size(kNames));
// Catches a missing or extra name at compile time, but not two names in swapped order.
static_assert(kCount == static_cast<int>(Ease::InOutBounce) + 1);

}  // namespace

// NaN fails the t > 0 test and so gives 0 as well.
float Evaluate(Ease ease, float t) {
    // The end points are pinned so that a finished tween sits exactly on its end value.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return In(2, t);
        case Ease::OutQuad:
            return Out(2, t);
        case Ease::InOutQuad:
            return InOut(2, t);
        case Ease::InCubic:
            return In(3, t);
        case Ease::OutCubic:
            return Out(3, t);
        case Ease::InOutCubic:
            return InOut(3, t);
        case Ease::InQuart:
            return In(4, t);
        case Ease::OutQuart:
            return Out(4, t);
        case Ease::InOutQuart:
            return InOut(4, t);
        case Ease::InQuint:
            return In(5, t);
        case Ease::OutQuint:
            return Out(5, t);
        case Ease::InOutQuint:
            return InOut(5, t);
        // Near t = 0 this tends to 2^-10, about 0.001, rather than 0; the pinned end point covers
        // that small jump.
        case Ease::InExpo:
            return std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f
                            : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - Pow(-2.f * t + 2.f, 2)) + 1.f) / 2.f;
        // The sine repeats every 0.3 of t while the exponential grows. At t = 1 its argument is
        // -0.75 * c = -pi / 2, so the curve arrives at 1.
        case Ease::InElastic: {
            constexpr float c = 2.f * kPi / 3.f;
            return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.f * kPi / 3.f;
            return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * c) + 1.f;
        }
        // At t = 0.5 the sine argument is -1.125 * c = -pi / 2, so s = -1 and both branches give
        // 0.5.
        case Ease::InOutElastic: {
            constexpr float c = 2.f * kPi / 4.5f;
            float s = std::sin((20.f * t - 11.125f) * c);
            return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * s) / 2.f
                            : (std::exp2(-20.f * t + 10.f) * s) / 2.f + 1.f;
        }
        // The squared term outweighs the cubed one early on, so progress first dips below 0: about
        // -0.088 at t = 0.5.
        case Ease::InBack:
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOut;
            if (t < 0.5f) return (4.f * t * t * ((c + 1.f) * 2.f * t - c)) / 2.f;
            float u = 2.f * t - 2.f;
            return (u * u * ((c + 1.f) * u + c) + 2.f) / 2.f;
        }
        // OutBounce played backwards and flipped; InOutBounce squeezes this form and the plain one
        // into half the time and half the height each.
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                            : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[i] : std::string_view("Linear");
}

// The match is exact and case-sensitive, so "outquad" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace jam
