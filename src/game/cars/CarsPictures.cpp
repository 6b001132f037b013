/*
 * Paints the board's pictures from formulas. A painter maps a point, x and y from -1 to 1, to a
 * colour: it tests its shapes in turn and returns at the first hit, so the order of the tests
 * decides what lies on top. RegisterAll pairs names with painters and pixel sizes and hands the
 * resource store one source per name; Draw runs the painter when that source is called. Car and
 * Face return closures that carry their own settings, so pictures share no state.
 */
#include "game/cars/CarsPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "game/cars/CarsLevel.h"
#include "game/look/PlayColors.h"
#include "platform/core/Picture.h"
#include "platform/core/Resources.h"
#include "platform/render/PaintedPicture.h"

using jam::game::board::ObjectColor;

namespace jam::game::cars::CarsPictures {

namespace {

using Paint = std::function<Color(float x, float y)>;  // x, y in [-1, 1], y up; a = 0: empty

std::shared_ptr<Picture> Draw(const std::string& name, int w, int h, const Paint& paint) {
    return PaintPicture(name, w, h, paint);
}

// Inside a rounded box of half sizes hx, hy and corner radius rad.
bool InBox(float x, float y, float hx, float hy, float rad) {
    // The box is shrunk by rad and grown back by a distance test, which rounds the corners. With
    // half sizes 0.95 and rad 0.2, the point (0.95, 0.95) gives qx = qy = 0.2 and a distance of
    // about 0.28, so it lies outside. Keep rad no larger than either half size.
    float qx = std::fabs(x) - (hx - rad), qy = std::fabs(y) - (hy - rad);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) <= rad;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

Color Shade(Color c, float t) {
    return Color::Lerp(c, Color::Black(), t);
}

Paint Car(Color body) {
    return [body](float x, float y) -> Color {
        // The picture is twice as tall as wide: work in a square-ish space.
        const Color tyre = Color::Rgb(0x212121);
        // Starts at 0.82, inside the body's edge at 0.86, so no gap opens between them; wheels are
        // painted only outside the outer box.
        bool wheel = (std::fabs(x) > 0.82f && std::fabs(x) < 1.f) &&
                     (std::fabs(y - 0.55f) < 0.16f || std::fabs(y + 0.55f) < 0.16f);
        if (!InBox(x, y, 0.86f, 0.97f, 0.35f)) return wheel ? tyre : Color::Clear();
        if (!InBox(x, y, 0.78f, 0.91f, 0.3f)) return Shade(body, 0.45f);
        // Lights: yellow at the front (top), red at the back.
        if (y > 0.8f && std::fabs(x) > 0.35f && std::fabs(x) < 0.7f) return Color::Rgb(0xfff59d);
        if (y < -0.82f && std::fabs(x) > 0.35f && std::fabs(x) < 0.7f) return Color::Rgb(0xe53935);
        // Windscreen, roof and rear window.
        if (InBox(x, y - 0.36f, 0.6f, 0.14f, 0.08f)) return Color::Rgb(0x90caf9);
        if (InBox(x, y + 0.5f, 0.56f, 0.09f, 0.06f)) return Color::Rgb(0x64b5f6);
        // Adding to y moves a box down: the roof spans y from -0.37 to 0.23. The windscreen starts
        // at 0.22 and is tested first, so it wins the overlap.
        if (InBox(x, y + 0.07f, 0.6f, 0.3f, 0.12f)) return Shade(body, 0.18f);
        // A little shine on the bonnet.
        if (InCircle(x, y, -0.35f, 0.62f, 0.12f)) return Color::Lerp(body, Color::White(), 0.5f);
        return body;
    };
}

Paint Face(bool happy, int variant) {
    return [happy, variant](float x, float y) -> Color {
        const Color skin = happy ? Color::Rgb(0xffd54f) : Color::Rgb(0xef5350);
        const Color ink = Color::Rgb(0x3e2723);
        float r = std::sqrt(x * x + y * y);
        if (r > 0.95f) return Color::Clear();
        if (r > 0.86f) return Shade(skin, 0.35f);
        // Eyes.
        for (float ex : {-0.35f, 0.35f}) {
            bool wink = happy && variant == 2 && ex > 0;
            if (wink) {
                if (std::fabs(y - 0.25f) < 0.05f && std::fabs(x - ex) < 0.14f) return ink;
            } else if (InCircle(x, y, ex, 0.25f, variant == 1 ? 0.14f : 0.1f)) {
                return ink;
            }
            // Angry brows slope down to the middle.
            if (!happy) {
                float t = (x - ex) * (ex > 0 ? 1 : -1);
                // t runs outward from each eye's centre, so one formula serves both brows. At t =
                // 0.18 the brow is at 0.5, at t = -0.18 at about 0.37.
                float by = 0.5f - 0.35f * (0.18f - t);
                if (std::fabs(x - ex) < 0.2f && std::fabs(y - by) < 0.05f) return ink;
            }
        }
        // Mouth: a smile, a grin or a frown.
        float my = happy ? -0.2f : -0.5f;
        float bend = happy ? 0.9f : -0.7f;
        // The sign of bend turns the parabola. Happy gives about -0.36 in the middle and -0.18 at
        // x = 0.45, so the corners rise; angry gives about -0.37 and -0.52, so they drop.
        float curve = my - bend * (0.18f - x * x);
        // The open mouth is filled before the line is drawn, which leaves the ink mainly along its
        // lower edge.
        if (happy && variant == 1) {
            if (std::fabs(x) < 0.45f && y < -0.12f && y > curve) return Color::Rgb(0x6d1b1b);
        }
        if (std::fabs(x) < 0.45f && std::fabs(y - curve) < 0.06f) return ink;
        if (happy && InCircle(x, y, -0.6f, -0.1f, 0.12f)) return Color::Rgb(0xffab91);
        return skin;
    };
}

Color ConePixel(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    if (InBox(x, y, 0.95f, 0.95f, 0.2f) && r > 0.7f) return Color::Rgb(0x424242);
    if (r > 0.7f) return Color::Clear();
    if (r < 0.15f) return Color::Rgb(0xffe0b2);
    if (r > 0.32f && r < 0.46f) return Color::White();
    return Color::Rgb(0xff6d00);
}

Color WallPixel(float x, float y) {
    if (!InBox(x, y, 0.98f, 0.98f, 0.2f)) return Color::Clear();
    if (!InBox(x, y, 0.86f, 0.86f, 0.12f)) return Color::Rgb(0x546e7a);
    // Yellow and black hazard stripes.
    float s = std::fmod(x + y + 10.f, 0.7f);
    // fmod keeps the sign of its first argument, hence the added 10: x + y = -0.4 becomes 9.6 and
    // leaves 0.5, a dark stripe, where -0.4 itself would count as yellow.
    return s < 0.35f ? Color::Rgb(0xfdd835) : Color::Rgb(0x37474f);
}

Color Ring(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    if (r > 0.98f || r < 0.78f) return Color::Clear();
    return Color{1, 1, 1, r > 0.9f ? 0.7f : 1.f};
}

Color Figure(float x, float y) {
    if (InCircle(x, y, 0, 0.35f, 0.3f)) return Color::Rgb(0xffcc80);
    // Tested after the head, so the hair shows only as a cap above it, between about y = 0.65 and
    // 0.77 in the middle.
    if (InCircle(x, y, 0, 0.45f, 0.32f) && y > 0.45f) return Color::Rgb(0x5d4037);
    if (InBox(x, y + 0.45f, 0.8f, 0.35f, 0.3f)) return Color::Rgb(0x1e88e5);
    return Color::Clear();
}

Color Arrow(float x, float y) {
    // Two strokes meeting at the top: |y - (0.55 - |x|)| thin, inside the square.
    const float d = std::fabs(y - (0.5f - 1.1f * std::fabs(x)));
    if (std::fabs(x) > 0.8f || d > 0.18f) return Color::Clear();
    return Color::White();
}

}  // namespace

Color BodyColor(ObjectColor c) {
    return look::ColorOf(c);
}

std::string CarPicture(ObjectColor c) {
    return std::string("Cars/Car_") + board::ObjectColorName(c);
}

// The position in the list is the variant given to Face, so the names, the painter's cases and the
// loop bounds in RegisterAll must change together.
const std::vector<std::string>& HappyEmotes() {
    static const std::vector<std::string> names = {"Cars/Happy_0", "Cars/Happy_1", "Cars/Happy_2"};
    return names;
}

const std::vector<std::string>& AngryEmotes() {
    static const std::vector<std::string> names = {"Cars/Angry_0", "Cars/Angry_1"};
    return names;
}

void RegisterAll() {
    auto& res = GetResources();
    auto add = [&](const std::string& name, int w, int h, const Paint& paint) {
        // A name that already has a picture keeps it, so calling this again is harmless. The
        // source copies name and paint, because the references end with this call.
        if (!res.HasPicture(name))
            res.RegisterPictureSource(name, [=] { return Draw(name, w, h, paint); });
    };
    for (int i = 0; i < 13; ++i) {
        auto c = static_cast<ObjectColor>(i);
        add(CarPicture(c), 48, 96, Car(BodyColor(c)));
    }
    for (int v = 0; v < 3; ++v) add(HappyEmotes()[v], 64, 64, Face(true, v));
    for (int v = 0; v < 2; ++v) add(AngryEmotes()[v], 64, 64, Face(false, v));
    add(kCone, 48, 48, ConePixel);
    add(kWall, 48, 48, WallPixel);
    add(kHintRing, 64, 64, Ring);
    add(kFigure, 48, 48, Figure);
    add(kArrow, 48, 48, Arrow);
}

}  // namespace jam::game::cars::CarsPictures
