/*
 * Paints the goods' pictures from formulas, so no image files are needed for them. Each kind pairs
 * a play colour with an inside test, and Draw runs that test at two scales to get a filled shape
 * with an outline. KindColor and KindPlayColor read the same table, which keeps a vehicle's colour
 * in step with its goods. RegisterAll publishes the pictures under the names the level builder
 * uses.
 */
#include "game/goods/GoodsPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/look/PlayColors.h"
#include "platform/core/Resources.h"
#include "platform/render/PaintedPicture.h"

namespace jam::game::goods {

namespace GoodsPictures {

namespace {

constexpr float kPi = 3.14159265f;

using jam::game::look::PlayColor;

// The position in the table is the identifier, so reordering the entries changes the look of
// existing levels.
struct Kind {
    PlayColor color;
    // Inside test on [-1, 1]², y up.
    bool (*inside)(float x, float y);
};

bool Apple(float x, float y) {
    bool body =
        (x * x + (y + 0.08f) * (y + 0.08f)) <= 0.62f && !(y > 0.55f && std::fabs(x) < 0.12f);
    bool leaf = ((x - 0.25f) * (x - 0.25f) / 0.05f + (y - 0.78f) * (y - 0.78f) / 0.012f) <= 1.f;
    return body || leaf;
}
bool Square(float x, float y) {
    return std::fabs(x) <= 0.72f && std::fabs(y) <= 0.72f;
}
bool Triangle(float x, float y) {
    return y >= -0.7f && y <= 0.85f - 2.0f * std::fabs(x) * 0.85f / 0.92f;
}
// Here k is the place within one fifth of a turn. The edge lies at 0.9 where k is 0 or 1 and dips
// to 0.42 at 0.5, which gives five points.
bool Star(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float a = std::atan2(y, x) + kPi / 2;
    float k = std::fmod(std::fabs(a) + 100 * kPi / 5 * 2, 2 * kPi / 5) / (2 * kPi / 5);
    float edge = 0.42f + 0.48f * std::fabs(1 - 2 * k);
    return r <= edge;
}
bool Diamond(float x, float y) {
    return std::fabs(x) / 0.7f + std::fabs(y) / 0.92f <= 1.f;
}
// Taking absolute values folds the shape into one quadrant, so two edge tests cover all six sides.
bool Hexagon(float x, float y) {
    float ax = std::fabs(x), ay = std::fabs(y);
    return ay <= 0.74f && ax * 0.866f + ay * 0.5f <= 0.74f;
}
bool Heart(float x, float y) {
    float X = x * 1.15f, Y = y * 1.15f + 0.15f;
    float a = X * X + Y * Y - 0.6f;
    return a * a * a - X * X * Y * Y * Y <= 0.f;
}
// The halves meet without a step: at y = 0 the round part is about 0.669 wide on each side and the
// tapering part 0.67.
bool Drop(float x, float y) {
    if (y < 0.f) return x * x + (y + 0.05f) * (y + 0.05f) * 1.0f <= 0.45f;
    return std::fabs(x) <= 0.67f * (1.f - y / 0.92f) && y <= 0.92f;
}
bool Plus(float x, float y) {
    return (std::fabs(x) <= 0.26f && std::fabs(y) <= 0.8f) ||
           (std::fabs(y) <= 0.26f && std::fabs(x) <= 0.8f);
}
bool Ring(float x, float y) {
    float r = x * x + y * y;
    return r <= 0.72f && r >= 0.16f;
}
bool Moon(float x, float y) {
    return x * x + y * y <= 0.7f && (x - 0.35f) * (x - 0.35f) + (y - 0.18f) * (y - 0.18f) > 0.42f;
}
bool Bottle(float x, float y) {
    bool body = std::fabs(x) <= 0.38f && y >= -0.85f && y <= 0.25f;
    bool neck = std::fabs(x) <= 0.15f && y > 0.25f && y <= 0.85f;
    return body || neck;
}
// Folds the angle to within 36 degrees of the nearest side's middle, then compares the distance
// towards that side. The 100 added turns of seg keep fmod's input positive, since fmod keeps the
// sign.
bool Pentagon(float x, float y) {
    float a = std::atan2(x, y);
    float seg = 2 * kPi / 5;
    float local = std::fmod(a + 100 * seg + seg / 2, seg) - seg / 2;
    float r = std::sqrt(x * x + y * y);
    return r * std::cos(local) <= 0.66f;
}
// The half width grows from 0.45 at the base to 0.57 at the rim. The handle is a ring, partly
// hidden by the body.
bool Cup(float x, float y) {
    bool body = y >= -0.7f && y <= 0.55f && std::fabs(x) <= 0.45f + 0.12f * (y + 0.7f) / 1.25f;
    bool handle = ((x - 0.62f) * (x - 0.62f) + (y + 0.05f) * (y + 0.05f) <= 0.09f) &&
                  ((x - 0.62f) * (x - 0.62f) + (y + 0.05f) * (y + 0.05f) >= 0.03f);
    return body || handle;
}
bool Bolt(float x, float y) {
    // Two slanted bars meeting in the middle.
    bool upper =
        y >= -0.05f && y <= 0.9f && x >= -0.1f - (y * 0.45f) - 0.15f && x <= 0.3f - y * 0.45f;
    bool lower =
        y <= 0.15f && y >= -0.9f && x >= -0.3f - y * 0.45f && x <= 0.1f - y * 0.45f + 0.15f;
    return upper || lower;
}
bool Coin(float x, float y) {
    float r = x * x + y * y;
    return r <= 0.72f && !(r <= 0.3f && r >= 0.2f);
}

// Each kind wears a play colour, so its vehicle carries that colour's symbol in colour-blind mode.
const Kind kKindsTable[kKinds] = {
    {PlayColor::Red, Apple},     {PlayColor::Blue, Square},    {PlayColor::Green, Triangle},
    {PlayColor::Yellow, Star},   {PlayColor::Violet, Diamond}, {PlayColor::Orange, Hexagon},
    {PlayColor::Pink, Heart},    {PlayColor::Turquoise, Drop}, {PlayColor::Brown, Plus},
    {PlayColor::White, Ring},    {PlayColor::Lime, Moon},      {PlayColor::BlueDark, Bottle},
    {PlayColor::Teal, Pentagon}, {PlayColor::Rose, Cup},       {PlayColor::Gray, Bolt},
    {PlayColor::Amber, Coin},
};

}  // namespace

// Wraps any identifier into the table, negative ones included: for -1 the inner remainder is -1,
// and adding kKinds leads to the last kind. Draw wraps in the same way.
jam::game::look::PlayColor KindPlayColor(int id) {
    int k = ((id % kKinds) + kKinds) % kKinds;
    return kKindsTable[k].color;
}

jam::Color KindColor(int id) {
    return jam::game::look::ColorOf(KindPlayColor(id));
}

std::shared_ptr<jam::Picture> Draw(int id) {
    int k = ((id % kKinds) + kKinds) % kKinds;
    const Kind& kind = kKindsTable[k];
    jam::Color fill = jam::game::look::ColorOf(kind.color);
    jam::Color shade = jam::Color::Lerp(fill, jam::Color::Black(), 0.25f);
    jam::Color outline = jam::Color::Lerp(fill, jam::Color::Black(), 0.65f);
    return jam::PaintPicture("", kSize, kSize, [&kind, fill, shade, outline](float x, float y) {
        // Scaling the point up shrinks the shape. The square's fill ends at 0.72 / 1.1 = 0.65 and
        // its outline at 0.72 / 0.98 = 0.73, leaving a dark rim between them.
        if (kind.inside(x * 1.1f, y * 1.1f)) {
            // Lit from the top left.
            float t = std::clamp(0.5f - 0.35f * (x - y), 0.f, 1.f);
            jam::Color c = jam::Color::Lerp(fill, shade, 1 - t);
            // A small round highlight near the top left, with a radius of about 0.14.
            if ((x + 0.3f) * (x + 0.3f) + (y - 0.35f) * (y - 0.35f) < 0.02f)
                c = jam::Color::Lerp(c, jam::Color::White(), 0.6f);
            return c;
        }
        return kind.inside(x * 0.98f, y * 0.98f) ? outline : jam::Color::Clear();
    });
}

void RegisterAll() {
    auto& res = jam::GetResources();
    for (int id = 0; id < kKinds; ++id) {
        std::string name = "Goods/Goods_" + std::to_string(id);
        // Names already present are left alone, so both the template registration and every Build
        // may call this.
        if (!res.HasPicture(name)) res.RegisterPictureSource(name, [id] { return Draw(id); });
    }
}

}  // namespace GoodsPictures

}  // namespace jam::game::goods
