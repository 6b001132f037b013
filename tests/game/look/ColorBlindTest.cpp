// The colour-blind mode: every play colour stays told apart under simulated colour-vision
// deficiencies, and every piece of every board carries its colour's symbol while the mode is on.
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/ObjectSlotGroupManager.h"
#include "game/cars/CarController.h"
#include "game/cars/CarsLevel.h"
#include "game/cars/CarsPictures.h"
#include "game/goods/GoodsPictures.h"
#include "game/grid/GridLevelBuilder.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridObjectController.h"
#include "game/grid/PlayerController.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayground.h"
#include "game/look/ColorBlindMode.h"
#include "game/look/PlayColors.h"
#include "harness/Harness.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/device/Paths.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"

namespace GoodsPictures = jam::game::goods::GoodsPictures;
using jam::game::board::ObjectColor;
using jam::game::board::ObjectSlotContainType;
using jam::game::board::ObjectSlotGroupManager;
using jam::game::board::SlotStat;

namespace jam::test {
namespace {

using game::grid::NodeIndex;
using game::look::ColorSymbol;
using game::look::PlayColor;
using game::look::Symbol;

// ---- Colour science ----------------------------------------------------------------------

struct Lab {
    // Lightness L, then the green-red axis a and the blue-yellow axis b. The tests fill it by
    // position, so the order of the fields matters.
    double L, a, b;
};

// Decodes one sRGB channel in 0..1 to linear light: 0.5 becomes about 0.214. Seen must do this
// before it applies a matrix, because the matrices mix light, not encoded values.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Machado, Oliveira and Fernandes (2009), "A Physiologically-based Model for Simulation of
// Color Vision Deficiency", at severity 1.0 (full dichromacy), applied to linear sRGB.
using Matrix = double[3][3];
// Rows give the red, green and blue seen, columns the red, green and blue shown. In all three
// matrices each row sums to 1 within rounding, so greys stay grey; a mistyped digit would most
// likely break that sum.
const Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                            {0.114503, 0.786281, 0.099216},
                            {-0.003882, -0.048116, 1.051998}};
const Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                              {0.280085, 0.672501, 0.047413},
                              {-0.011820, 0.042940, 0.968881}};
const Matrix kTritanopia = {{1.255528, -0.076749, -0.178779},
                            {-0.078411, 0.930809, 0.147602},
                            {0.004733, 0.691367, 0.303900}};

// CIE Lab (D65) of a colour as a viewer with the deficiency m sees it.
Lab Seen(Color c, const Matrix& m) {
    double in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)}, rgb[3];
    // The matrices have negative entries, so a result can leave the range: pure blue under
    // protanopia gives a red of -0.204868, which becomes 0.
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    // Linear sRGB to XYZ. The rows sum to 0.95047, 1 and 1.08883, the same white point that is
    // divided out below, so white ends at L = 100 with a and b near 0.
    double X = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    double Y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    double Z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    // Cube root with a straight piece near black, where the root would be too steep. Both pieces
    // give 6/29 at the joint, and t = 0 gives 16/116, which makes L exactly 0 up to rounding.
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// CIEDE2000 colour difference (Sharma, Wu and Dalal 2005).
double DeltaE2000(Lab p, Lab q) {
    // Hues are kept in degrees, as the formula's constants are, and turned into radians only
    // inside the trigonometric calls.
    constexpr double kDeg = 3.14159265358979 / 180;
    double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
    // Stretches the a axis for weak colours: g is 0.5 at zero chroma, so a grows by half, and
    // falls towards 0 for vivid ones. The 25^7 term keeps the division defined when both colours
    // are grey.
    double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
    // Moves atan2's negative half up by 360, so hues run from 0 to 360. A grey, with a and b both
    // 0, gets hue 0, which the mean hue below relies on.
    auto hue = [](double b, double a) {
        double h = std::atan2(b, a) / kDeg;
        return h < 0 ? h + 360 : h;
    };
    double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dL = q.L - p.L, dC = C2 - C1, dh = 0;
    if (C1 * C2 != 0) {
        // Takes the short way round the hue circle: from 350 to 10 the raw difference is -340,
        // which becomes 20. If either colour is grey, its hue means nothing and dh stays 0.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    // A length rather than an angle: the same turn in hue counts for less between two pale colours
    // than between two vivid ones.
    double dH = 2 * std::sqrt(C1 * C2) * std::sin(dh / 2 * kDeg);
    // The plain sum is the right mean hue when one colour is grey: its hue is 0, so the sum is the
    // hue of the other colour.
    double Lm = (p.L + q.L) / 2, Cm = (C1 + C2) / 2, hm = h1 + h2;
    if (C1 * C2 != 0) {
        // The mean must also lie on the short side of the circle. Hues 300 and 40 sum to 340 and
        // give (340 + 360) / 2 = 350, while 350 and 20 sum to 370 and give 5; a plain average
        // would land on the opposite side.
        if (std::fabs(h1 - h2) <= 180)
            hm = (h1 + h2) / 2;
        else
            hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    double t = 1 - 0.17 * std::cos((hm - 30) * kDeg) + 0.24 * std::cos(2 * hm * kDeg) +
               0.32 * std::cos((3 * hm + 6) * kDeg) - 0.20 * std::cos((4 * hm - 63) * kDeg);
    // Together with rc this feeds the rotation term rt, which matters for vivid blues: the angle
    // peaks at 30 for a mean hue of 275 and is down to about 11 at 300.
    double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    double rc = 2 * std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7)));
    // The lightness weight is 1 at a mean L of 50 and grows to either side, to about 1.75 at 100,
    // so the same step in L counts for less near black or white.
    double sl = 1 + 0.015 * (Lm - 50) * (Lm - 50) / std::sqrt(20 + (Lm - 50) * (Lm - 50));
    double sc = 1 + 0.045 * Cm, sh = 1 + 0.015 * Cm * t;
    // Ties the chroma and hue differences together, so the last term under the root can be
    // negative as well as positive.
    double rt = -std::sin(2 * dTheta * kDeg) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

TEST(ColourScience, DeltaE2000MatchesThePublishedTestPairs) {
    // Pairs 1, 7 and 17 of Sharma, Wu and Dalal's test data.
    EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    // The first colour is pure grey, so this pair runs the branches for zero chroma.
    EXPECT_NEAR(DeltaE2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    // Lightness, chroma and hue all differ here, so every weight takes part.
    EXPECT_NEAR(DeltaE2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    // An orange and a lime green merge for a deuteranope (and nearly for a protanope), while a
    // tritanope and full colour vision tell them apart.
    Color orange = Color::Rgb(0xffa726), lime = Color::Rgb(0xc0ca33);
    // Stands for full colour vision, so the same path through Seen gives the undisturbed
    // difference.
    const Matrix identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    auto apart = [&](const Matrix& m) { return DeltaE2000(Seen(orange, m), Seen(lime, m)); };
    EXPECT_GT(apart(identity), 20);
    EXPECT_GT(apart(kTritanopia), 20);
    // Upper limits, where the two checks above set lower ones: a matrix swapped with another or
    // left out would fail on one side.
    EXPECT_LT(apart(kDeuteranopia), 3);
    EXPECT_LT(apart(kProtanopia), 8);
}

// ---- The table ---------------------------------------------------------------------------

// Two colours are clearly apart when their CIEDE2000 difference is at least this much as a
// viewer with the deficiency sees them: well beyond "noticeable side by side" (about 2) and
// enough to tell small pieces apart at a glance.
constexpr double kClearlyApart = 20;

TEST(PlayColorsTest, EveryBoardDrawsItsColoursFromTheTable) {
    for (int k = 0; k < GoodsPictures::kKinds; ++k) {
        Color drawn = GoodsPictures::KindColor(k);
        Color table = game::look::ColorOf(GoodsPictures::KindPlayColor(k));
        EXPECT_EQ(Color::To8(drawn.r) * 65536 + Color::To8(drawn.g) * 256 + Color::To8(drawn.b),
                  static_cast<int>(game::look::Info(GoodsPictures::KindPlayColor(k)).rgb))
            << "goods kind " << k;
        EXPECT_EQ(drawn.r, table.r);
    }
    for (int k = 0; k <= static_cast<int>(ObjectColor::Yellow); ++k) {
        auto c = static_cast<ObjectColor>(k);
        Color table = game::look::ColorOf(game::look::Of(c));
        EXPECT_EQ(game::look::Info(game::look::Of(c)).name,
                  std::string(game::board::ObjectColorName(c)))
            << k;
        for (Color drawn :
             {game::grid::GridLevelBuilder::ColorOf(c), game::cars::CarsPictures::BodyColor(c)}) {
            EXPECT_EQ(drawn.r, table.r) << game::board::ObjectColorName(c);
            EXPECT_EQ(drawn.g, table.g) << game::board::ObjectColorName(c);
            EXPECT_EQ(drawn.b, table.b) << game::board::ObjectColorName(c);
        }
    }
}

TEST(PlayColorsTest, EveryPairIsClearlyApartUnderEachDeficiencyOrCarriesDifferentSymbols) {
    struct Vision {
        const char* name;
        const Matrix* m;
    };
    const Vision visions[] = {{"protanopia", &kProtanopia},
                              {"deuteranopia", &kDeuteranopia},
                              {"tritanopia", &kTritanopia}};
    const auto& table = game::look::PlayColors();
    int shared = 0, confusable = 0;
    // Starting at i + 1 takes each pair once and never a colour with itself.
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j) {
            Color a = Color::Rgb(table[i].rgb), b = Color::Rgb(table[j].rgb);
            std::string worst;
            // Starts above any real difference, so the first vision always sets both least and
            // worst.
            double least = 1e9;
            for (const Vision& v : visions) {
                double d = DeltaE2000(Seen(a, *v.m), Seen(b, *v.m));
                if (d < least) {
                    least = d;
                    worst = v.name;
                }
            }
            // Counted before the symbols are compared, so that pairs kept apart by their symbols
            // count too.
            if (least < kClearlyApart) ++confusable;
            // Different symbols are enough to tell a pair apart, whatever the colours do.
            if (table[i].symbol != table[j].symbol) continue;
            ++shared;
            EXPECT_GE(least, kClearlyApart)
                << table[i].name << " and " << table[j].name << " share the "
                << game::look::SymbolName(table[i].symbol) << " and are only " << least
                << " apart under " << worst;
        }
    // The palette does need its symbols: some pairs merge under a deficiency.
    EXPECT_GT(confusable, 0);
    // Without a pair that shares a symbol, the distance check above would never have run.
    EXPECT_GT(shared, 0);
}

// Every glyph is solid enough to read and stays inside its disc, and different symbols are
// different shapes: no two glyphs cover nearly the same pixels (which would make two names one
// shape to the player).
TEST(PlayColorsTest, EverySymbolIsItsOwnShapeInsideItsDisc) {
    constexpr int kN = 48;
    auto mask = [](Symbol s) {
        std::vector<bool> m(kN * kN);
        // Samples pixel centres in a square from -1 to 1 with y pointing up: row 0 lies at y of
        // about 0.979 and column 0 at x of about -0.979.
        for (int y = 0; y < kN; ++y)
            for (int x = 0; x < kN; ++x)
                m[y * kN + x] =
                    game::look::InGlyph(s, (x + 0.5f) / kN * 2 - 1, 1 - (y + 0.5f) / kN * 2);
        return m;
    };
    std::vector<std::vector<bool>> masks;
    for (int s = 0; s < game::look::kSymbols; ++s) {
        masks.push_back(mask(static_cast<Symbol>(s)));
        int inside = 0, outside = 0;
        for (int y = 0; y < kN; ++y)
            for (int x = 0; x < kN; ++x) {
                float fx = (x + 0.5f) / kN * 2 - 1, fy = 1 - (y + 0.5f) / kN * 2;
                if (!masks.back()[y * kN + x]) continue;
                (fx * fx + fy * fy <= 0.8f * 0.8f ? inside : outside)++;
            }
        const char* name = game::look::SymbolName(static_cast<Symbol>(s));
        // 48 * 48 / 20 is 115 in whole numbers, so a glyph needs at least 116 of the 2304 pixels.
        EXPECT_GT(inside, kN * kN / 20) << name << " is too thin to read";
        EXPECT_EQ(outside, 0) << name << " runs into the disc's rim";
    }
    for (int s = 0; s < game::look::kSymbols; ++s)
        for (int t = s + 1; t < game::look::kSymbols; ++t) {
            int both = 0, either = 0;
            for (int k = 0; k < kN * kN; ++k) {
                both += masks[s][k] && masks[t][k];
                either += masks[s][k] || masks[t][k];
            }
            // Shared pixels over covered pixels, 1 for equal shapes. Two glyphs of 400 pixels that
            // share 380 cover 420 and score about 0.90, which fails. Two empty masks would give
            // 0/0, a NaN, and fail as well.
            EXPECT_LT(static_cast<double>(both) / either, 0.85)
                << game::look::SymbolName(static_cast<Symbol>(s)) << " and "
                << game::look::SymbolName(static_cast<Symbol>(t)) << " look alike";
        }
}

// ---- The boards --------------------------------------------------------------------------

std::string ShippedLevel(int n) {
    // A file that cannot be opened yields an empty string rather than an error here; the failure
    // shows up when the level is opened.
    std::ifstream in(Paths::ApplicationDataPath() + "/" + game::LevelFileName(n));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds the opened boards for the tests below. OpenBoards has to run first, since All, and
// ExpectShown through it, look only beneath the roots it has stored.
class ColorBlindBoardsTest : public EngineTest {
protected:
    // A goods, a grid, a spline-car and a car-queue level, side by side in one scene.
    void OpenBoards() {
        game::RegisterBuiltInLevelKinds();
        game::LevelPlayground::EnsureCamera();
        for (int n : {1, 4, 6, 7}) {
            std::string error;
            Object* root =
                game::LevelPlayground::Open(ShippedLevel(n), "Level" + std::to_string(n), &error);
            // A fatal check leaves only this helper: the calling test goes on with the boards
            // opened so far.
            ASSERT_NE(root, nullptr) << n << ": " << error;
            roots_.push_back(root);
        }
        // One frame passes here, so a test that calls ExpectShown right after this sees the state
        // of the first frame.
        Step();
    }
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        // Goes through the boards in the order they were opened, so front() gives a piece of the
        // first board that has one. The true takes in inactive objects too, such as a look that is
        // switched off.
        for (Object* r : roots_)
            for (T* t : r->GetComponentsInChildren<T>(true)) out.push_back(t);
        return out;
    }
    // The symbols of a piece: those under it, including looks not shown right now.
    static std::vector<ColorSymbol*> SymbolsOf(const Component* piece) {
        return piece->object().GetComponentsInChildren<ColorSymbol>(true);
    }
    // Every symbol whose look is on screen draws exactly while the mode is on.
    void ExpectShown(bool on) {
        int seen = 0;
        for (ColorSymbol* s : All<ColorSymbol>()) {
            // A symbol under a hidden look cannot draw in either mode, so it says nothing about
            // the switch.
            if (!s->object().activeInHierarchy()) continue;
            ++seen;
            EXPECT_EQ(s->sprite->isActiveAndEnabled(), on) << s->object().parent()->name;
        }
        // Keeps the loop from passing because it found few or no symbols.
        EXPECT_GT(seen, 20);
    }
    std::vector<Object*> roots_;
};

TEST_F(ColorBlindBoardsTest, EveryVehicleSeatPassengerAndCarCarriesItsColoursSymbol) {
    OpenBoards();
    int vehicles = 0;
    for (auto* v : All<ObjectSlotGroupManager>()) {
        // A vehicle takes its passengers either by colour or by object id, and the expected symbol
        // colour comes from whichever applies.
        PlayColor want = v->objectSlotContainType == ObjectSlotContainType::Color
                             ? game::look::Of(v->canContainColorOfType)
                             : GoodsPictures::KindPlayColor(v->CanContainObjectOfObjectID);
        int open = 0, closed = 0;
        for (ColorSymbol* s : SymbolsOf(v)) {
            EXPECT_EQ(s->color, want) << v->object().name;
            // Each symbol hangs directly under the look it belongs to, so the parent's name tells
            // the open vehicle from the closed one.
            std::string look = s->object().parent()->name;
            open += look == "Open";
            closed += look == "Closed";
        }
        EXPECT_EQ(open, static_cast<int>(v->objectSlots.size())) << "one on every seat";
        EXPECT_GE(closed, 1) << "one on the closed vehicle";
        ++vehicles;
    }
    int seats = 0;
    for (auto* seat : All<game::grid::GridObjectController>()) {
        auto symbols = SymbolsOf(seat);
        EXPECT_EQ(static_cast<int>(symbols.size()), seat->horizontalSpaceCount) << "per cushion";
        for (ColorSymbol* s : symbols)
            EXPECT_EQ(s->color, game::look::Of(seat->CanContainObjectOfColor));
        ++seats;
    }
    int passengers = 0;
    for (auto* p : All<game::grid::PlayerController>()) {
        auto symbols = SymbolsOf(p);
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_EQ(symbols[0]->color, game::look::Of(p->ObjectColor));
        ++passengers;
    }
    int cars = 0;
    for (auto* car : All<game::cars::CarController>()) {
        auto symbols = SymbolsOf(car);
        ASSERT_EQ(symbols.size(), 1u);
        auto* body = car->object().FindChild("Body")->GetComponent<SpriteRenderer>();
        // Checked through the picture: the symbol's colour must lead to the picture the body
        // really shows. The cast needs PlayColor and ObjectColor to number the car colours alike.
        EXPECT_EQ(game::cars::CarsPictures::CarPicture(static_cast<ObjectColor>(symbols[0]->color)),
                  body->pictureName);
        ++cars;
    }
    // The loops above pass on empty lists, so these make sure each kind of piece was really met.
    EXPECT_GT(vehicles, 2);
    EXPECT_GT(seats, 2);
    EXPECT_GT(passengers, 2);
    EXPECT_GT(cars, 4);
}

// The boards draw a piece's colour paled toward white (roofs, the seats of an open vehicle) or
// darkened toward black (bodies, cabs): every pair that shares a symbol must stay clearly apart
// in each of those shades too, not only in the table's colours.
TEST_F(ColorBlindBoardsTest, EveryPairSharingASymbolIsClearlyApartAsTheBoardsDrawIt) {
    OpenBoards();
    // The shades the boards use: how far each plain sprite of a piece with a symbol lies from
    // the piece's colour toward white (positive) or black (negative).
    std::set<int> shades = {0};  // in hundredths
    for (ColorSymbol* mark : All<ColorSymbol>()) {
        Object* piece = mark->object().parent();
        if (piece->name == "Open" || piece->name == "Closed") piece = piece->parent();
        const Color base = game::look::ColorOf(mark->color);
        for (SpriteRenderer* r : piece->GetComponentsInChildren<SpriteRenderer>(true)) {
            if (r->ResolvedPicture() || r->object().name == "Symbol") continue;
            const Color d = r->color;
            const bool paler = d.r + d.g + d.b > base.r + base.g + base.b;
            const float t = paler ? (d.r + d.g + d.b - base.r - base.g - base.b) /
                                        (3 - base.r - base.g - base.b)
                                  : 1 - (d.r + d.g + d.b) / (base.r + base.g + base.b);
            const Color target = paler ? Color::White() : Color::Black();
            const Color mixed = Color::Lerp(base, target, t);
            if (std::fabs(mixed.r - d.r) + std::fabs(mixed.g - d.g) + std::fabs(mixed.b - d.b) >
                0.02f)
                continue;  // not a shade of the piece's colour (a wheel, a window)
            shades.insert(static_cast<int>(std::lround((paler ? t : -t) * 100)));
        }
    }
    ASSERT_GE(*shades.rbegin(), 50) << "the pale seats were found";
    ASSERT_LT(*shades.begin(), 0) << "the dark bodies were found";

    const Matrix* visions[] = {&kProtanopia, &kDeuteranopia, &kTritanopia};
    const auto& table = game::look::PlayColors();
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].symbol != table[j].symbol) continue;
            for (int shade : shades) {
                const float t = std::fabs(shade) / 100.f;
                const Color to = shade >= 0 ? Color::White() : Color::Black();
                const Color a = Color::Lerp(Color::Rgb(table[i].rgb), to, t);
                const Color b = Color::Lerp(Color::Rgb(table[j].rgb), to, t);
                double least = 1e9;
                for (const Matrix* m : visions)
                    least = std::min(least, DeltaE2000(Seen(a, *m), Seen(b, *m)));
                EXPECT_GE(least, kClearlyApart)
                    << table[i].name << " and " << table[j].name << " share the "
                    << game::look::SymbolName(table[i].symbol) << " but drawn at shade " << shade
                    << " are only " << least << " apart";
            }
        }
}

TEST_F(ColorBlindBoardsTest, FlippingTheModeShowsAndHidesEverySymbolOnTheNextFrame) {
    OpenBoards();
    ExpectShown(false);

    game::look::ColorBlindMode::Set(true);
    EXPECT_EQ(meta::keys::ColorBlindMode.Get(), 1);
    Step();
    ExpectShown(true);
    // A look that comes up later (a vehicle closing) shows its symbols at once.
    for (auto* v : All<ObjectSlotGroupManager>()) {
        Object* closed = v->object().FindChild("Closed");
        closed->SetActive(true);
        for (ColorSymbol* s : SymbolsOf(v))
            if (s->object().activeInHierarchy()) {
                EXPECT_TRUE(s->sprite->isActiveAndEnabled());
            }
        closed->SetActive(false);
    }
    // A seat's symbol goes while its rider sits there (the rider would only half cover it).
    auto* vehicle = All<ObjectSlotGroupManager>().front();
    vehicle->object().SetActive(true);
    vehicle->objectSlots[1]->slotStat = SlotStat::Occupied;
    auto* cushions = All<game::grid::GridObjectController>().front();
    auto* grid = game::grid::GridManager::Instance.get();
    ASSERT_NE(grid, nullptr);
    const NodeIndex first = cushions->gridIndexes.front();
    grid->GetNode(first.i, first.j)->slotStat = SlotStat::Occupied;
    Step();
    auto seatSymbols = vehicle->object().FindChild("Open")->GetComponentsInChildren<ColorSymbol>();
    ASSERT_EQ(seatSymbols.size(), vehicle->objectSlots.size());
    EXPECT_TRUE(seatSymbols[0]->sprite->isActiveAndEnabled());
    EXPECT_FALSE(seatSymbols[1]->sprite->isActiveAndEnabled());
    EXPECT_FALSE(SymbolsOf(cushions).front()->sprite->isActiveAndEnabled());
    vehicle->objectSlots[1]->slotStat = SlotStat::Empty;
    grid->GetNode(first.i, first.j)->slotStat = SlotStat::Empty;
    Step();
    EXPECT_TRUE(seatSymbols[1]->sprite->isActiveAndEnabled());
    EXPECT_TRUE(SymbolsOf(cushions).front()->sprite->isActiveAndEnabled());

    game::look::ColorBlindMode::Set(false);
    Step();
    ExpectShown(false);
}

// Cars turn on their roads every frame, after the symbols' own updates: a symbol is drawn
// upright in every frame drawn all the same.
TEST_F(ColorBlindBoardsTest, SymbolsOnCarsTurningOnTheirRoadsStayUprightInEveryFrameDrawn) {
    game::look::ColorBlindMode::Set(true);
    game::RegisterBuiltInLevelKinds();
    game::LevelPlayground::EnsureCamera();
    std::string error;
    Object* root = game::LevelPlayground::Open(ShippedLevel(22), "Level22", &error);
    ASSERT_NE(root, nullptr) << error;
    roots_.push_back(root);
    Step();
    auto isSymbol = [](const DrawCmd& c) {
        return c.picture && c.picture->name.rfind("Symbols/", 0) == 0;
    };
    float worst = 0, bodyTurn = 0;
    std::map<const Object*, float> firstYaw;
    for (auto* car : All<game::cars::CarController>()) {
        if (!car->object().activeInHierarchy()) continue;
        // A swipe along the car's heading sends it off along its road.
        const Vec3 f = car->transform().forward();
        const Vec2 at = ScreenCenter(&car->object());
        Drag(at, at + Vec2{f.x, -f.z} * 160.f, 0.1f);
        for (int frame = 0; frame < 45; ++frame) {
            Step();
            for (const DrawCmd& c : Render().cmds)
                if (isSymbol(c)) worst = std::max(worst, std::fabs(c.rotation));
            for (auto* other : All<game::cars::CarController>()) {
                const float yaw = other->transform().eulerAngles().y;
                auto [it, fresh] = firstYaw.emplace(&other->object(), yaw);
                if (!fresh) bodyTurn = std::max(bodyTurn, std::fabs(yaw - it->second));
            }
        }
    }
    EXPECT_GT(bodyTurn, 20.f) << "the cars turned on their way";
    EXPECT_EQ(worst, 0.f);
}

// A car's face (its happy or angry look over its middle) never hides its symbol: wherever the
// two meet on screen, the symbol is drawn over the face.
TEST_F(ColorBlindBoardsTest, ACarsFaceNeverCoversItsSymbol) {
    game::look::ColorBlindMode::Set(true);
    game::RegisterBuiltInLevelKinds();
    game::LevelPlayground::EnsureCamera();
    auto overlap = [](const DrawCmd& a, const DrawCmd& b) {
        return std::fabs(a.center.x - b.center.x) * 2 < a.size.x + b.size.x &&
               std::fabs(a.center.y - b.center.y) * 2 < a.size.y + b.size.y;
    };
    for (int n : {6, 11, 19, 22}) {
        std::string error;
        Object* root =
            game::LevelPlayground::Open(ShippedLevel(n), "Level" + std::to_string(n), &error);
        ASSERT_NE(root, nullptr) << n << ": " << error;
        Step();
        int faces = 0;
        for (auto* car : root->GetComponentsInChildren<game::cars::CarController>(false)) {
            car->ShowAngryEmote();
            ++faces;
        }
        Step();
        const DrawList& dl = Render();
        int covered = 0;
        for (size_t i = 0; i < dl.cmds.size(); ++i) {
            const DrawCmd& face = dl.cmds[i];
            if (!face.picture || (face.picture->name.rfind("Cars/Angry", 0) != 0 &&
                                  face.picture->name.rfind("Cars/Happy", 0) != 0))
                continue;
            for (size_t j = 0; j < i; ++j) {
                const DrawCmd& mark = dl.cmds[j];
                if (mark.picture && mark.picture->name.rfind("Symbols/", 0) == 0 &&
                    overlap(face, mark))
                    ++covered;
            }
        }
        EXPECT_GT(faces, 0) << n;
        EXPECT_EQ(covered, 0) << "level " << n;
        Object::Destroy(root);
        Step();
    }
}

TEST_F(ColorBlindBoardsTest, SymbolsBuiltWhileTheModeIsOnShowFromTheFirstFrame) {
    // The reverse order of the test above: here the mode is on before any symbol exists, so no
    // switch happens later that could make them show.
    game::look::ColorBlindMode::Set(true);
    OpenBoards();
    ExpectShown(true);
    // The choice outlives the session.
    Restart();
    EXPECT_TRUE(game::look::ColorBlindMode::On());
}

}  // namespace
}  // namespace jam::test
