/*
 * Estimates insets and diagonal from a screen's height-to-width ratio, and computes pixel density
 * from its size.
 */
#include "platform/render/ScreenShape.h"

#include <algorithm>
#include <cmath>

namespace jam {

namespace {
// A width of 0 or less gives 0, which leads to no insets and 10.9 inches.
float Tallness(int width, int height) {
    return width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.f;
}
}  // namespace

ScreenInsets TypicalInsets(int width, int height) {
    if (Tallness(width, height) < 2.f) return {};
    return {static_cast<int>(std::lround(width * 0.12)),
            static_cast<int>(std::lround(width * 0.087))};
}

float TypicalDiagonalInches(int width, int height) {
    return Tallness(width, height) < 1.7f ? 10.9f : 6.1f;
}

float PixelsPerDp(int width, int height, float diagonalInches) {
    if (width <= 0 || height <= 0 || !(diagonalInches > 0)) return 1.f;
    double diagonal = std::hypot(static_cast<double>(width), static_cast<double>(height));
    // 1080 x 1920 at 6.1 inches: 2203 / 6.1 / 160, about 2.26.
    return static_cast<float>(diagonal / diagonalInches / 160.0);
}

}  // namespace jam
