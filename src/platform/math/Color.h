/*
 * A colour of four float channels, with conversions from packed hex and to bytes, blending, and a
 * contrast measure built on relative luminance. Channels are not clamped on construction or in
 * arithmetic, only when converted to a byte or to luminance.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace jam {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color Rgb(uint32_t hex, float a = 1) {
        // Red is in the top byte of the 24 bits: 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502)
        // and b = 0.
        return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, a};
    }
    static constexpr Color Lerp(Color x, Color y, float t) {
        // t is not clamped, so values outside 0 to 1 extrapolate.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static uint8_t To8(float v) {
        // Adding 0.5 makes the cast round to nearest: 0.5 becomes 127.5, then 128.
        return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    }

    // How bright the colour looks (sRGB channels made linear, weighted for the eye), 0 to 1.
    float RelativeLuminance() const {
        auto lin = [](float c) {
            c = std::clamp(c, 0.f, 1.f);
            return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
    }
    // The contrast of two colours, 1 (none) to 21 (black on white); alpha is not counted.
    static float ContrastRatio(const Color& x, const Color& y) {
        float lx = x.RelativeLuminance(), ly = y.RelativeLuminance();
        // Taking the larger on top makes the order of the colours irrelevant; white on black is
        // 1.05 / 0.05 = 21.
        return (std::max(lx, ly) + 0.05f) / (std::min(lx, ly) + 0.05f);
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace jam
