/*
 * Paints the economy pictures from formulas instead of image files. Each shape is a function from
 * a point to a colour, laid out for x and y from about -1 to 1 with y pointing up, and transparent
 * outside the shape. Put registers such a function under a name as a picture source, and painting
 * waits until that source is called. The fixed pictures are registered together by RegisterAll,
 * while Wheel, Product and Vehicle register theirs on request and return the name.
 */
#include "shell/EconomyPictures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Resources.h"
#include "platform/render/PaintedPicture.h"

namespace jam::shell::EconomyPictures {

namespace {

constexpr float kPicturePi = 3.14159265f;
const Color kNone(0, 0, 0, 0);

// Lit from the top left, like the goods.
Color Shade(Color c, float x, float y) {
    // At the top left (-1, 1) t is clamped to 1 and the colour stays pure; at the centre it moves
    // 15% towards black, and at the bottom right (1, -1) the full 30%.
    const float t = std::clamp(0.5f - 0.3f * (x - y), 0.f, 1.f);
    return Color::Lerp(c, Color::Lerp(c, Color::Black(), 0.3f), 1 - t);
}

bool InHeart(float x, float y) {
    const float X = x * 1.2f, Y = y * 1.2f + 0.1f;
    const float a = X * X + Y * Y - 0.6f;
    return a * a * a - X * X * Y * Y * Y <= 0.f;
}

Color HeartAt(float x, float y) {
    // A point just outside that falls inside when pulled 6% towards the centre belongs to the dark
    // outline.
    if (!InHeart(x, y)) return InHeart(x * 0.94f, y * 0.94f) ? Color::Rgb(0x8c1c23) : kNone;
    return Shade(Color::Rgb(0xe5484d), x, y);
}

Color CoinAt(float x, float y) {
    // r is the squared distance, so the limits are squared radii: 0.9 puts the edge at about 0.95,
    // and the inner ring runs from about 0.71 to 0.76.
    const float r = x * x + y * y;
    if (r > 0.9f) return kNone;
    if (r > 0.78f) return Color::Rgb(0xc98a12);
    if (r > 0.5f && r < 0.58f) return Color::Rgb(0xe0a526);
    return Shade(Color::Rgb(0xffd166), x, y);
}

Color DiamondAt(float x, float y) {
    // A cut gem: a flat table on top, a point below.
    const bool crown = y >= 0.2f && y <= 0.55f && std::fabs(x) <= 0.55f + (0.55f - y) * 0.7f;
    // The lower part narrows from a half-width of 0.8 at y = 0.2 to a point at -0.85. The crown is
    // 0.795 wide there, so the two parts meet without a visible step.
    const bool pavilion = y < 0.2f && y >= -0.85f && std::fabs(x) <= 0.8f * (y + 0.85f) / 1.05f;
    if (!crown && !pavilion) return kNone;
    Color c = Color::Rgb(0x4cc9f0);
    if (crown)
        c = std::fabs(x) < 0.25f ? Color::Rgb(0xa8ecff) : Color::Rgb(0x7bdcf7);
    else if (x < 0)
        c = Color::Rgb(0x2ba8d6);
    return c;
}

Color GiftAt(float x, float y) {
    const bool box = std::fabs(x) <= 0.72f && y >= -0.8f && y <= 0.2f;
    const bool lid = std::fabs(x) <= 0.82f && y > 0.2f && y <= 0.45f;
    const bool bow = ((x - 0.25f) * (x - 0.25f) + (y - 0.62f) * (y - 0.62f) * 2 < 0.06f) ||
                     ((x + 0.25f) * (x + 0.25f) + (y - 0.62f) * (y - 0.62f) * 2 < 0.06f);
    if (!box && !lid && !bow) return kNone;
    // The ribbon needs no height limits of its own, because points outside box, lid and bow have
    // already returned.
    if (bow || std::fabs(x) < 0.12f) return Color::Rgb(0xffd166);
    return Shade(lid ? Color::Rgb(0xff5d8f) : Color::Rgb(0xe5484d), x, y);
}

Color CardAt(float x, float y) {
    // Distance from a core of 0.55 by 0.82 gives rounded corners: up to 0.05 is the patterned
    // back, up to 0.15 the white border, and beyond that nothing.
    const float ax = std::fabs(x) - 0.55f, ay = std::fabs(y) - 0.82f;
    const float out = std::hypot(std::max(ax, 0.f), std::max(ay, 0.f));
    if (ax > 0.15f || ay > 0.15f || out > 0.15f) return kNone;
    if (ax > 0.05f || ay > 0.05f || out > 0.05f) return Color::Rgb(0xf8f9fa);
    // A diamond pattern on the back.
    const bool dark = static_cast<int>(std::floor((x + y) * 5) + std::floor((x - y) * 5)) % 2;
    return dark ? Color::Rgb(0x5b3cc4) : Color::Rgb(0x7b5ce4);
}

const Color kWheelColors[] = {Color::Rgb(0xe5484d), Color::Rgb(0xffd166), Color::Rgb(0x2ec27e),
                              Color::Rgb(0x3584e4), Color::Rgb(0xff8c42), Color::Rgb(0x9b59d0)};

Color WheelAt(int cells, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    if (r > 0.98f) return kNone;
    if (r > 0.9f) return Color::Rgb(0xf4f1ea);
    if (r < 0.14f) return Color::Rgb(0x2b2d42);
    // Cell k is centred on k × 360 / cells degrees counter-clockwise from the top.
    const float step = 2 * kPicturePi / static_cast<float>(cells);
    float a = std::atan2(-x, y);  // 0 at the top, growing counter-clockwise
    if (a < 0) a += 2 * kPicturePi;
    // Adding 0.5 centres the cells, and the modulo wraps the last half cell. With 8 cells of 45
    // degrees, 350 degrees gives floor(8.28) = 8, which becomes cell 0.
    const int k = static_cast<int>(std::floor(a / step + 0.5f)) % cells;
    // The angle to the nearest border, multiplied by r, becomes an arc length, so the dividing
    // lines keep their width from hub to rim.
    const float toBorder = step / 2 - std::fabs(std::remainder(a, step));
    if (r > 0.2f && toBorder * r < 0.012f) return Color::Rgb(0xf4f1ea);
    const int colours = cells % 2 == 0 || cells < 6 ? 6 : 5;
    return Color::Lerp(kWheelColors[k % colours], Color::White(), 0.15f * (1 - r));
}

Color ProductAt(int id, float x, float y) {
    static const uint32_t kColors[] = {0xff8c42, 0x2ec27e, 0x3584e4, 0xe5484d,
                                       0x9b59d0, 0xffd166, 0x4cc9f0, 0xec407a};
    // The double modulo keeps negative ids in range: -3 gives 5. Looks repeat every 8 ids, so 2
    // and 10 are drawn alike under different names.
    const Color c = Color::Rgb(kColors[((id % 8) + 8) % 8]);
    bool in = false;
    switch (((id % 4) + 4) % 4) {
        case 0:
            in = x * x + y * y <= 0.7f;
            break;  // ball
        case 1:
            in = std::fabs(x) <= 0.65f && std::fabs(y) <= 0.65f;
            break;  // crate
        case 2:
            in = std::fabs(x) / 0.75f + std::fabs(y) / 0.9f <= 1.f;
            break;  // gem
        default:
            in = y >= -0.7f && y <= 0.85f - 1.7f * std::fabs(x);
            break;  // cone
    }
    return in ? Shade(c, x, y) : kNone;
}

Color VehicleAt(Color body, float x, float y) {
    // Wheels come first so that they cover the body. Their radius is 0.2, the square root of 0.04.
    const bool wheelA = (x + 0.5f) * (x + 0.5f) + (y + 0.35f) * (y + 0.35f) < 0.04f;
    const bool wheelB = (x - 0.5f) * (x - 0.5f) + (y + 0.35f) * (y + 0.35f) < 0.04f;
    if (wheelA || wheelB) {
        const float hubA = (x + 0.5f) * (x + 0.5f) + (y + 0.35f) * (y + 0.35f);
        const float hubB = (x - 0.5f) * (x - 0.5f) + (y + 0.35f) * (y + 0.35f);
        return std::min(hubA, hubB) < 0.008f ? Color::Rgb(0x9aa0a6) : Color::Rgb(0x202124);
    }
    const bool lower = std::fabs(x) <= 0.92f && y >= -0.35f && y <= 0.05f;
    // The cabin's sides lean inwards, the front on the right more: it spans -0.5 to 0.45 at the
    // bottom and -0.29 to 0.135 at the top.
    const bool cabin = y > 0.05f && y <= 0.4f && x >= -0.5f + (y - 0.05f) * 0.6f &&
                       x <= 0.45f - (y - 0.05f) * 0.9f;
    if (!lower && !cabin) return kNone;
    // The windows keep 0.08 from those sides, with a pillar around x = -0.02 between them.
    if (cabin && y > 0.1f && y < 0.34f && std::fabs(x + 0.02f) > 0.03f &&
        x > -0.42f + (y - 0.05f) * 0.6f && x < 0.37f - (y - 0.05f) * 0.9f)
        return Color::Rgb(0xbfe3ff);
    if (lower && x > 0.84f && y > -0.15f) return Color::Rgb(0xffd166);  // headlight
    return Shade(body, x, y);
}

void Put(const std::string& name, int size, const std::function<Color(float, float)>& at) {
    auto& res = GetResources();
    if (res.HasPicture(name)) return;
    // Captures by value: the source may run after the caller's name and function are gone.
    res.RegisterPictureSource(name, [=] {
        auto p = Paint(size, at);
        p->name = name;
        return p;
    });
}

}  // namespace

std::shared_ptr<Picture> Paint(int size, const std::function<Color(float, float)>& colorAt) {
    return PaintPicture("", size, size, colorAt);
}

std::string Wheel(int cells) {
    // Clamped before the name is made, so 0 and 1 share one picture and WheelAt never divides by
    // zero.
    cells = std::clamp(cells, 1, 64);
    const std::string name = "Economy/Wheel" + std::to_string(cells);
    Put(name, 256, [cells](float x, float y) { return WheelAt(cells, x, y); });
    return name;
}

std::string Product(int productId) {
    const std::string name = "Economy/Product" + std::to_string(productId);
    Put(name, 96, [productId](float x, float y) { return ProductAt(productId, x, y); });
    return name;
}

// Give an index the same body colour throughout, as the name is made from the index alone.
std::string Vehicle(int index, Color body) {
    const std::string name = "Economy/Vehicle" + std::to_string(index);
    Put(name, 192, [body](float x, float y) { return VehicleAt(body, x, y); });
    return name;
}

// Call this before using the five fixed names.
void RegisterAll() {
    Put(Heart, 96, HeartAt);
    Put(Coin, 96, CoinAt);
    Put(Diamond, 96, DiamondAt);
    Put(Gift, 128, GiftAt);
    Put(Card, 128, CardAt);
}

}  // namespace jam::shell::EconomyPictures
