/*
 * Holds the table of board colours and paints the symbols that go with them. Colour and symbol
 * lookups pass through Info, which indexes the table by enum value and supplies one shared
 * fallback; an ObjectColor is first turned into a PlayColor by Of. Symbols are not image files but
 * point tests: SymbolPicture has a picture painted by asking InGlyph about points inside the rim,
 * then keeps the result for later calls.
 */
#include "game/look/PlayColors.h"

#include <cmath>

#include "platform/render/PaintedPicture.h"

using jam::game::board::ObjectColor;

namespace jam::game::look {

namespace {

constexpr float kPi = 3.14159265f;

// The allowed radius swings between inner and outer five times round the circle, and squaring t
// pulls the sides inwards so the points look sharp. With outer 0.66 and inner 0.27, a point 18
// degrees off the top has t = 0.5 and a limit of 0.27 + 0.39 * 0.25 = 0.3675.
bool InStar(float x, float y, float outer, float inner) {
    float r = std::sqrt(x * x + y * y);
    float a = std::atan2(x, y);  // 0 at the top point
    float seg = 2 * kPi / 5;
    // atan2 is negative for x < 0 and fmod keeps the sign, so whole turns of seg are added first
    // to keep the remainder positive.
    float t = std::fabs(std::fmod(a + 100 * seg, seg) / seg * 2 - 1);  // 1 at a point, 0 between
    return r <= inner + (outer - inner) * t * t;
}

// The implicit heart curve (X² + Y² - c)³ <= X²Y³, scaled down by 1.9 and moved down a little to
// sit centred on the disc. On the axis x = 0 it runs from about y = -0.51 to the notch at about
// 0.30.
bool InHeart(float x, float y) {
    float X = x * 1.9f, Y = y * 1.9f + 0.2f;
    float a = X * X + Y * Y - 0.6f;
    return a * a * a - X * X * Y * Y * Y <= 0.f;
}

}  // namespace

// Rows must stay in the order of PlayColor, because Info uses the enum value as the index. The
// table is built once, so references into it stay valid.
const std::array<PlayColorInfo, kPlayColors>& PlayColors() {
    // One shared symbol: Amber with Black, far apart in lightness under protanopia, deuteranopia
    // and tritanopia alike, on bodies and on the palest seats. Teal and Rose wear their goods'
    // shapes: paled on a seat, Teal comes near Orange and Rose near Gray.
    static const std::array<PlayColorInfo, kPlayColors> table = {{
        {"Black", 0x424242, Symbol::Cross},
        {"Blue", 0x42a5f5, Symbol::Square},
        {"BlueDark", 0x283593, Symbol::Bar},
        {"Brown", 0x6d4c41, Symbol::Plus},
        {"Gray", 0x9e9e9e, Symbol::Chevron},
        {"Green", 0x66bb6a, Symbol::Triangle},
        {"Orange", 0xffa726, Symbol::Hourglass},
        {"Pink", 0xf06292, Symbol::Heart},
        {"Red", 0xe53935, Symbol::Circle},
        {"Turquoise", 0x26c6da, Symbol::Drop},
        {"Violet", 0xab47bc, Symbol::Diamond},
        {"White", 0xfafafa, Symbol::Ring},
        {"Yellow", 0xffee58, Symbol::Star},
        {"Lime", 0xc0ca33, Symbol::Moon},
        {"Teal", 0x00897b, Symbol::Pentagon},
        {"Amber", 0xffb300, Symbol::Cross},
        {"Rose", 0xad1457, Symbol::Cup},
    }};
    return table;
}

const PlayColorInfo& Info(PlayColor c) {
    int k = static_cast<int>(c);
    // Index 8 is the Red row; it must change if rows are ever inserted before Red.
    return PlayColors()[static_cast<size_t>(k >= 0 && k < kPlayColors ? k : 8)];
}

// Converts by number alone, so it holds only while PlayColor begins with ObjectColor's values in
// the same order.
PlayColor Of(ObjectColor c) {
    int k = static_cast<int>(c);
    return k >= 0 && k <= static_cast<int>(ObjectColor::Yellow) ? static_cast<PlayColor>(k)
                                                                : PlayColor::Red;
}

Color ColorOf(PlayColor c) {
    return Color::Rgb(Info(c).rgb);
}

Color ColorOf(ObjectColor c) {
    return ColorOf(Of(c));
}

Symbol SymbolOf(PlayColor c) {
    return Info(c).symbol;
}

// The order follows Symbol. The name also becomes part of the picture's name in SymbolPicture.
const char* SymbolName(Symbol s) {
    static const char* const names[kSymbols] = {
        "circle", "square", "triangle", "star",  "diamond", "hourglass", "heart",    "drop",
        "plus",   "ring",   "bar",      "cross", "chevron", "moon",      "pentagon", "cup",
    };
    int k = static_cast<int>(s);
    return k >= 0 && k < kSymbols ? names[k] : "circle";
}

bool InGlyph(Symbol s, float x, float y) {
    float ax = std::fabs(x), ay = std::fabs(y), r2 = x * x + y * y;
    switch (s) {
        case Symbol::Circle:
            return r2 <= 0.36f;
        case Symbol::Square:
            return ax <= 0.46f && ay <= 0.46f;
        case Symbol::Triangle:
            // The apex is at y = 0.6 and the sides widen downwards to a half width of about 0.58
            // at the base.
            return y >= -0.42f && y <= 0.6f - 1.75f * ax;
        case Symbol::Star:
            return InStar(x, y + 0.04f, 0.66f, 0.27f);
        case Symbol::Diamond:
            return ax / 0.48f + ay / 0.64f <= 1.f;
        case Symbol::Hourglass:
            return ay <= 0.56f && ax <= 0.08f + 0.72f * ay;
        case Symbol::Heart:
            return InHeart(x, y);
        case Symbol::Drop:
            // A round bottom of radius about 0.41 below y = 0, and above it a cone narrowing to a
            // tip at 0.64; the two widths nearly match at y = 0, so no step shows.
            if (y <= 0.f) return x * x + (y + 0.08f) * (y + 0.08f) <= 0.17f;
            return y <= 0.64f && ax <= 0.41f * (1.f - y / 0.64f);
        case Symbol::Plus:
            return (ax <= 0.14f && ay <= 0.56f) || (ay <= 0.14f && ax <= 0.56f);
        case Symbol::Ring:
            return r2 <= 0.36f && r2 >= 0.1f;
        case Symbol::Bar:
            return ax <= 0.15f && ay <= 0.58f;
        case Symbol::Cross: {
            // 0.7071 is 1/√2: u and v are distances along axes turned by 45 degrees, which makes
            // this the Plus test rotated.
            float u = std::fabs(x + y) * 0.7071f, v = std::fabs(x - y) * 0.7071f;
            return (u <= 0.14f && v <= 0.6f) || (v <= 0.14f && u <= 0.6f);
        }
        case Symbol::Chevron: {
            // A thick upward arrow head: the band between two stacked V lines.
            float top = 0.44f - 1.1f * ax, bottom = top - 0.36f;
            return ax <= 0.56f && y <= top && y >= bottom;
        }
        case Symbol::Moon:
            // A disc of radius 0.6 with a bite of radius about 0.45 taken out at the upper right.
            return r2 <= 0.36f && (x - 0.26f) * (x - 0.26f) + (y - 0.14f) * (y - 0.14f) > 0.2f;
        case Symbol::Pentagon: {
            // Point up; the apothem of a pentagon whose corners stand 0.6 out.
            float seg = 2 * kPi / 5;
            // The angle measured from the middle of the nearest side. At the top corner it is 36
            // degrees in size, so the radius limit there is 0.485 / cos 36° ≈ 0.6.
            float local = std::fmod(std::atan2(x, y) + 100 * seg, seg) - seg / 2;
            return std::sqrt(r2) * std::cos(local) <= 0.485f;
        }
        case Symbol::Cup: {
            // A mug: a body narrowing downwards, a ring of a handle on its right.
            bool body = y >= -0.42f && y <= 0.46f && x >= -0.44f + 0.1f * (0.46f - y) &&
                        x <= 0.24f - 0.1f * (0.46f - y);
            float hx = x - 0.3f, hy = y - 0.06f, h2 = hx * hx + hy * hy;
            return body || (x > 0.2f && h2 <= 0.08f && h2 >= 0.022f);
        }
    }
    return false;
}

// Paints a symbol on its first request and returns the same shared picture afterwards, so a change
// made through one pointer shows everywhere.
std::shared_ptr<Picture> SymbolPicture(Symbol s) {
    static std::array<std::shared_ptr<Picture>, kSymbols> drawn;
    int k = static_cast<int>(s);
    if (k < 0 || k >= kSymbols) k = 0;
    // s is rewritten after clamping so that the name, the glyph and the cache entry all agree when
    // the value was out of range.
    s = static_cast<Symbol>(k);
    auto& p = drawn[static_cast<size_t>(k)];
    if (p) return p;
    const Color disc = Color::Rgb(0x1c2530), rim = Color::Rgb(0xf5f5f5), ink = Color::White();
    p = PaintPicture(std::string("Symbols/") + SymbolName(s), 48, 48,
                     [s, disc, rim, ink](float x, float y) {
                         float d = std::sqrt(x * x + y * y);
                         if (d > 0.98f) return Color::Clear();
                         return d > 0.86f ? rim : InGlyph(s, x, y) ? ink : disc;
                     });
    return p;
}

}  // namespace jam::game::look
