/*
 * Draws small command lists on a 200 x 200 software screen and reads pixels back to check shapes,
 * pictures, text, gradients and bands of light. A test builds a DrawList, hands it to Present and
 * then probes single points, or scans the screen for lit pixels where glyph shapes are not known
 * exactly. The fixture owns the screen and a log capture, and the list must be presented before
 * its pixels are read. Changes between two Present calls on the same screen show caching, text
 * fitting and alignment. One test draws nothing and covers only the deferred font lookup.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/backend/SoftwareScreen.h"
#include "platform/core/Log.h"

namespace jam {
namespace {

// Used for both the screen and the lists from MakeList, so a layout unit is one pixel and probes
// can be worked out straight from command sizes.
constexpr int kSize = 200;
const Rgba8 kBg{0, 0, 0, 255};

DrawList MakeList() {
    DrawList list;
    list.width = list.height = kSize;
    list.clearColor = Color::Black();
    return list;
}

// Centres the shape on the middle of the screen, so its edges are 100 plus or minus half its size:
// {80, 40} covers x 60 to 140 and y 80 to 120.
DrawCmd ShapeCmd(DrawCmd::Kind kind, Vec2 size, Color color) {
    DrawCmd c;
    c.kind = kind;
    c.center = {100, 100};
    c.size = size;
    c.color = color;
    return c;
}

// Each value is 0xRRGGBBAA and is split from the top byte down, so 0xff0000ff becomes 255, 0, 0,
// 255. The pixel count is not compared with w * h; the malformed picture test depends on that.
std::shared_ptr<Picture> MakePicture(int w, int h, std::initializer_list<uint32_t> pixels) {
    auto p = std::make_shared<Picture>();
    p->width = w;
    p->height = h;
    for (uint32_t v : pixels) {
        p->rgba.push_back(static_cast<uint8_t>(v >> 24));
        p->rgba.push_back(static_cast<uint8_t>(v >> 16));
        p->rgba.push_back(static_cast<uint8_t>(v >> 8));
        p->rgba.push_back(static_cast<uint8_t>(v));
    }
    return p;
}

// Alpha is not compared. The tolerance absorbs rounding, such as 0.5 * 255 coming out as 127 or
// 128.
bool Near(Rgba8 a, Rgba8 b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

::testing::AssertionResult PixelIs(const SoftwareScreen& s, int x, int y, Rgba8 want) {
    Rgba8 got = s.Pixel(x, y);
    if (Near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
           << int(got.b) << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

struct Probe {
    int x, y;
    Rgba8 want;
};

struct ShapeCase {
    const char* name;
    DrawCmd cmd;
    std::vector<Probe> probes;
};

const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

std::vector<ShapeCase> ShapeCases() {
    std::vector<ShapeCase> cases;
    // Two probes lie inside the box x 60 to 140, y 80 to 120; the others lie 10 pixels below it
    // and 5 to its right.
    cases.push_back({"filled rect",
                     ShapeCmd(DrawCmd::Kind::Rect, {80, 40}, Color(1, 0, 0)),
                     {{100, 100, kRed}, {65, 100, kRed}, {100, 130, kBg}, {145, 100, kBg}}});
    {
        // The top left corner's arc is centred on (80, 80) with radius 20. Probe (62, 62) is about
        // 25 away from that centre, so it is cut off, while (62, 100) sits on the straight part of
        // the edge.
        auto c = ShapeCmd(DrawCmd::Kind::Rect, {80, 80}, Color(1, 0, 0));
        c.cornerRadius = 20;
        cases.push_back({"rounded corners stay empty",
                         c,
                         {{100, 100, kRed}, {62, 100, kRed}, {62, 62, kBg}, {138, 138, kBg}}});
    }
    {
        // The left edge is at x 60 and the outline has to lie inside it: covering 60 to 66 it
        // lights 63 and leaves 70 empty. A line straddling the edge would end at 63 and miss the
        // probe.
        auto c = ShapeCmd(DrawCmd::Kind::Rect, {80, 80}, Color(1, 0, 0));
        c.thickness = 6;
        cases.push_back({"outlined rect is hollow",
                         c,
                         {{100, 100, kBg}, {63, 100, kRed}, {100, 137, kRed}, {70, 100, kBg}}});
    }
    // The half axes are 50 and 30. Probe (56, 74) is inside the box but gives (44/50)^2 +
    // (26/30)^2, about 1.53, and anything above 1 is outside the ellipse.
    cases.push_back({"ellipse leaves its box corners",
                     ShapeCmd(DrawCmd::Kind::Ellipse, {100, 60}, Color(0, 1, 0)),
                     {{100, 100, kGreen},
                      {55, 100, kGreen},
                      {100, 75, kGreen},
                      {56, 74, kBg},
                      {144, 126, kBg}}});
    {
        // The outer radius is 50, so the probes 48 from the centre fall in the 5 pixel ring
        // between 45 and 50.
        auto c = ShapeCmd(DrawCmd::Kind::Ellipse, {100, 100}, Color(0, 1, 0));
        c.thickness = 5;
        cases.push_back({"outlined ellipse is a ring",
                         c,
                         {{100, 100, kBg}, {52, 100, kGreen}, {100, 148, kGreen}}});
    }
    {
        // Turned by 45 degrees, the square reaches 40 * 1.414, about 56, along the axes. So (100,
        // 150) becomes covered though the unturned box ends at 140, and (64, 64), inside the
        // unturned box, becomes empty.
        auto c = ShapeCmd(DrawCmd::Kind::Rect, {80, 80}, Color(1, 0, 0));
        c.rotation = 45;
        cases.push_back({"rotation turns about the centre",
                         c,
                         {{100, 100, kRed}, {100, 150, kRed}, {64, 64, kBg}}});
    }
    {
        // A line is placed by its two ends instead of centre and size. At width 6 it covers y 97
        // to 103, and x 10 lies before its start at 20.
        DrawCmd c;
        c.kind = DrawCmd::Kind::Line;
        c.from = {20, 100};
        c.to = {180, 100};
        c.thickness = 6;
        c.color = Color(0, 0, 1);
        cases.push_back({"line has its width",
                         c,
                         {{100, 100, kBlue}, {100, 102, kBlue}, {100, 110, kBg}, {10, 100, kBg}}});
    }
    cases.push_back({"alpha blends with what is below",
                     ShapeCmd(DrawCmd::Kind::Rect, {80, 80}, Color(1, 1, 1, 0.5f)),
                     {{100, 100, {128, 128, 128, 255}}}});
    {
        // The rect alone would cover x 20 to 180, so (150, 100) is empty only because the clip
        // ends at x 100.
        auto c = ShapeCmd(DrawCmd::Kind::Rect, {160, 160}, Color(1, 0, 0));
        c.clipped = true;
        c.clip = {0, 0, 100, 200};
        cases.push_back({"clip rect cuts the shape", c, {{50, 100, kRed}, {150, 100, kBg}}});
    }
    {
        // The picture spans x 50 to 150 and half of it is x 50 to 100. White pixels take on the
        // blue of the command colour.
        auto c = ShapeCmd(DrawCmd::Kind::Image, {100, 100}, Color(0, 0, 1));
        c.picture = MakePicture(2, 2, {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff});
        c.fillAmount = 0.5f;
        cases.push_back(
            {"tinted picture shows only its filled share", c, {{70, 100, kBlue}, {130, 100, kBg}}});
    }
    {
        // Two pixels stretched over 100 units give 50 each. The probes sit in the middle of each
        // half, away from the seam where the two colours may mix.
        auto c = ShapeCmd(DrawCmd::Kind::Image, {100, 50}, Color::White());
        c.picture = MakePicture(2, 1, {0xff0000ff, 0x00ff00ff});
        cases.push_back(
            {"picture keeps its pixel order", c, {{75, 100, kRed}, {125, 100, kGreen}}});
        // The case above already holds its own copy of c, so turning c here changes only the next
        // case.
        c.rotation = 180;
        cases.push_back({"rotated picture is turned", c, {{75, 100, kGreen}, {125, 100, kRed}}});
    }
    {
        // Alpha 0x80 is 128 of 255, so full green over black comes out at about 128.
        auto c = ShapeCmd(DrawCmd::Kind::Image, {100, 100}, Color::White());
        c.picture = MakePicture(1, 1, {0x00ff0080});
        cases.push_back({"picture alpha blends", c, {{100, 100, {0, 128, 0, 255}}}});
    }
    return cases;
}

class BackendPresenterTest : public ::testing::Test {
protected:
    // Declared before screen_, so it is built first and destroyed last, and spans the screen's
    // whole life.
    LogCapture log_;
    SoftwareScreen screen_{kSize, kSize, SdlPresenter::DefaultFonts("")};
};

TEST_F(BackendPresenterTest, ShapesAndPicturesLandOnTheExpectedPixels) {
    // Stops the test here if the screen could not be set up, instead of reporting a failure for
    // each probe.
    ASSERT_TRUE(screen_.ok());
    for (auto& sc : ShapeCases()) {
        SCOPED_TRACE(sc.name);
        DrawList list = MakeList();
        list.Add(sc.cmd);
        screen_.Present(list);
        for (auto& p : sc.probes) EXPECT_TRUE(PixelIs(screen_, p.x, p.y, p.want));
    }
}

TEST_F(BackendPresenterTest, ListIsScaledToTheScreenSize) {
    // A 1080 x 1920 layout shown on a 200 x 200 screen.
    DrawList list;
    // Width and height keep their defaults here, unlike in MakeList, so the list is larger than
    // the screen.
    list.clearColor = Color::Black();
    DrawCmd c;
    // The axes scale separately: 810 * 200 / 1080 is 150 and 480 * 200 / 1920 is 50. The 200 unit
    // square becomes about 37 x 21 pixels, which leaves both background probes well outside it.
    c.center = {810, 480};
    c.size = {200, 200};
    c.color = Color(1, 0, 0);
    list.Add(c);
    screen_.Present(list);
    EXPECT_TRUE(PixelIs(screen_, 150, 50, kRed));
    EXPECT_TRUE(PixelIs(screen_, 100, 50, kBg));
    EXPECT_TRUE(PixelIs(screen_, 150, 100, kBg));
}

// The limits start inverted so that the first lit pixel sets all four. They are inclusive, and
// with nothing lit min stays above max, so a loop over them does not run.
struct TextBox {
    int minX = kSize, maxX = -1, minY = kSize, maxY = -1, lit = 0, litOutside = 0;
};

// Tests every pixel of the screen against the box, whose right and bottom edges are exclusive. Lit
// pixels outside it are only counted and do not widen the limits, so a spill shows in litOutside
// alone.
TextBox ScanText(const SoftwareScreen& s, int x0, int y0, int x1, int y1) {
    TextBox b;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The wider tolerance keeps the faintest traces of blended glyph edges from counting
            // as lit.
            if (Near(s.Pixel(x, y), kBg, 8)) continue;
            if (x < x0 || x >= x1 || y < y0 || y >= y1) {
                ++b.litOutside;
                continue;
            }
            ++b.lit;
            b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
        }
    return b;
}

// The box covers x 10 to 190 and y 70 to 130. Tests that change the size must pass ScanText the
// matching edges.
DrawCmd Label(const std::string& text, int align) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::Text;
    c.center = {100, 100};
    c.size = {180, 60};
    c.text = text;
    c.fontSize = 30;
    c.align = align;
    c.color = Color(1, 0, 0);
    return c;
}

TEST(SdlFontsTest, FontsFoundLaterAreLookedUpOnceOnFirstUseAndSharedByCopies) {
    int lookups = 0;
    auto fonts = SdlPresenter::Fonts::Later([&] {
        ++lookups;
        return SdlPresenter::Fonts("regular.ttf", "bold.ttf");
    });
    // Copied before the first lookup, so a single count at the end shows that the result is
    // shared, not merely carried along by the copy.
    auto copy = fonts;
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(copy.bold(), "bold.ttf");
    EXPECT_EQ(fonts.regular(), "regular.ttf");
    EXPECT_EQ(lookups, 1);
}

TEST_F(BackendPresenterTest, TextIsDrawnInsideItsBoxWithItsAlignmentAndColour) {
    // Ranges for the first and last lit column: align 0 starts near the left edge at 10, 1 has x
    // 100 between its ends, and 2 ends near the right edge at 190. They are loose because glyph
    // widths depend on the font.
    struct Case {
        int align;
        int minXLow, minXHigh, maxXLow, maxXHigh;
    } cases[] = {{0, 10, 20, 20, 120}, {1, 40, 99, 101, 160}, {2, 80, 180, 178, 190}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.align);
        DrawList list = MakeList();
        list.Add(Label("Hello", k.align));
        screen_.Present(list);
        TextBox b = ScanText(screen_, 10, 70, 190, 130);
        EXPECT_GT(b.lit, 50);
        EXPECT_EQ(b.litOutside, 0);
        EXPECT_GE(b.minX, k.minXLow);
        EXPECT_LE(b.minX, k.minXHigh);
        EXPECT_GE(b.maxX, k.maxXLow);
        EXPECT_LE(b.maxX, k.maxXHigh);
        Rgba8 sample{};
        // Looks for a solid glyph pixel, since edge pixels are a mix with the background. Both
        // loops check the sample, so the one that ends the search is kept for the colour checks.
        for (int y = b.minY; y <= b.maxY && sample.r < 200; ++y)
            for (int x = b.minX; x <= b.maxX && sample.r < 200; ++x) sample = screen_.Pixel(x, y);
        EXPECT_GT(sample.r, 200);
        EXPECT_LT(sample.g, 30);
    }
}

TEST_F(BackendPresenterTest, WrappedTextBreaksIntoLinesWithinTheBoxWidth) {
    DrawList list = MakeList();
    DrawCmd c = Label("one two three four five six", 0);
    // Around (100, 100) this covers x 40 to 160 and y 20 to 180, the box given to ScanText below.
    c.size = {120, 160};
    c.fontSize = 20;
    c.wrap = true;
    list.Add(c);
    screen_.Present(list);
    TextBox wrapped = ScanText(screen_, 40, 20, 160, 180);
    EXPECT_EQ(wrapped.litOutside, 0);
    EXPECT_GT(wrapped.maxY - wrapped.minY, 40);  // several lines of 20 px text

    // The same command with one short word gives the height of a single line, under 25 pixels,
    // which shows that the 40 above needs more than one line.
    list.cmds[0].wrap = false;
    list.cmds[0].text = "one";
    screen_.Present(list);
    TextBox single = ScanText(screen_, 40, 20, 160, 180);
    EXPECT_LT(single.maxY - single.minY, 25);
}

// A column of text taller than its lines (a scrolling dialogue body) starts at its top edge; a
// centred one leaves the gap above the first line.
TEST_F(BackendPresenterTest, TopAlignedWrappedTextStartsAtTheTopOfItsBox) {
    DrawList list = MakeList();
    DrawCmd c = Label("one two three", 0);
    c.size = {120, 160};  // box from y 20 to 180
    c.fontSize = 20;
    c.wrap = true;
    c.top = true;
    list.Add(c);
    screen_.Present(list);
    TextBox top = ScanText(screen_, 40, 20, 160, 180);
    EXPECT_GT(top.lit, 20);
    EXPECT_EQ(top.litOutside, 0);
    // The box starts at y 20; the 12 pixels of slack allow for the space a font leaves above its
    // glyphs.
    EXPECT_LT(top.minY, 32);

    list.cmds[0].top = false;
    screen_.Present(list);
    TextBox centred = ScanText(screen_, 40, 20, 160, 180);
    EXPECT_GT(centred.minY, top.minY + 20);
}

// A fitted text shrinks until it fits its box, one line or wrapped; the presenter tells where
// its glyphs went, as the screen shows them.
TEST_F(BackendPresenterTest, AFittedTextShrinksIntoItsBoxAndItsGlyphsArePlacedAsDrawn) {
    struct Case {
        const char* name;
        bool wrap;
        Vec2 box;
    } cases[] = {{"one line", false, {180, 60}}, {"wrapped", true, {120, 70}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        DrawList list = MakeList();
        DrawCmd c = Label("A caption far too long for it", 1);
        c.size = k.box;
        c.wrap = k.wrap;
        // Box edges from the centre and half the size: {120, 70} gives x 40 to 160 and y 65 to
        // 135.
        const int x0 = static_cast<int>(100 - k.box.x / 2),
                  y0 = static_cast<int>(100 - k.box.y / 2);
        const int x1 = static_cast<int>(100 + k.box.x / 2),
                  y1 = static_cast<int>(100 + k.box.y / 2);
        list.Add(c);
        screen_.Present(list);
        EXPECT_GT(ScanText(screen_, x0, y0, x1, y1).litOutside, 0);  // as asked, it runs out

        list.cmds[0].fit = true;
        list.cmds[0].minFontSize = 4;
        screen_.Present(list);
        TextBox fitted = ScanText(screen_, x0, y0, x1, y1);
        EXPECT_GT(fitted.lit, 50);
        EXPECT_EQ(fitted.litOutside, 0);
        // Asks about the very command just presented, so the reported ink can be compared with the
        // pixels found on the screen.
        SdlPresenter::TextPlacement at = screen_.presenter()->PlaceText(list.cmds[0]);
        ASSERT_TRUE(at.drawn);
        EXPECT_LT(at.pixels, 30);
        EXPECT_GE(at.pixels, 4);
        EXPECT_NEAR(at.ink.x, fitted.minX, 1.5f);
        EXPECT_NEAR(at.ink.y, fitted.minY, 1.5f);
        // The ink's far edge is x + w, just past the last column, while maxX is the last lit
        // column itself; hence the + 1, here and for the height.
        EXPECT_NEAR(at.ink.x + at.ink.w, fitted.maxX + 1, 1.5f);
        EXPECT_NEAR(at.ink.y + at.ink.h, fitted.maxY + 1, 1.5f);

        // Not below its minimum: then it runs out again.
        list.cmds[0].minFontSize = 28;
        screen_.Present(list);
        EXPECT_EQ(screen_.presenter()->PlaceText(list.cmds[0]).pixels, 28);
    }
}

TEST_F(BackendPresenterTest, PictureChangesShowOnceTheVersionIsBumpedAndUnusedTexturesAreDropped) {
    auto pic = MakePicture(1, 1, {0xff0000ff});
    DrawList list = MakeList();
    auto c = ShapeCmd(DrawCmd::Kind::Image, {50, 50}, Color::White());
    c.picture = pic;
    list.Add(c);
    screen_.Present(list);
    EXPECT_TRUE(PixelIs(screen_, 100, 100, kRed));

    // The command holds the same shared picture, so its pixels change in place; the version is
    // raised with them to tell the presenter that its texture is out of date.
    pic->rgba = {0, 255, 0, 255};
    ++pic->version;
    screen_.Present(list);
    EXPECT_TRUE(PixelIs(screen_, 100, 100, kGreen));
    // The changed picture replaces its old texture and does not add a second one.
    EXPECT_EQ(screen_.presenter()->cachedPictures(), 1u);

    DrawList empty = MakeList();
    // A texture is not dropped in the first frame that lacks it, as far as this test is concerned;
    // it only has to be gone after 40 such frames.
    for (int i = 0; i < 40; ++i) screen_.Present(empty);
    EXPECT_EQ(screen_.presenter()->cachedPictures(), 0u);
}

TEST_F(BackendPresenterTest, MalformedPictureIsSkippedWithOneLogLine) {
    auto pic = MakePicture(4, 4, {0xff0000ff});  // 16 pixels promised, one given
    pic->name = "broken";
    DrawList list = MakeList();
    auto c = ShapeCmd(DrawCmd::Kind::Image, {50, 50}, Color::White());
    c.picture = pic;
    list.Add(c);
    screen_.Present(list);
    // Drawn twice so that the count of 1 below proves the message is not repeated each frame.
    screen_.Present(list);
    EXPECT_TRUE(PixelIs(screen_, 100, 100, kBg));
    EXPECT_EQ(log_.Count("picture 'broken' is not drawn"), 1);
}

// The mean red and blue of the lit pixels in a column band of the screen.
std::pair<double, double> RedBlue(const SoftwareScreen& s, int x0, int x1) {
    double r = 0, b = 0;
    int n = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba8 p = s.Pixel(x, y);
            if (Near(p, kBg, 8)) continue;
            r += p.r, b += p.b, ++n;
        }
    // With nothing lit this avoids dividing by zero, and the two zeros then fail the comparisons
    // that expect one colour to lead by 80.
    return n ? std::pair{r / n, b / n} : std::pair{0.0, 0.0};
}

TEST_F(BackendPresenterTest, AGradientRunsAcrossShapesPicturesAndTexts) {
    ASSERT_TRUE(screen_.ok());
    std::vector<DrawCmd> cmds = {ShapeCmd(DrawCmd::Kind::Rect, {160, 80}, Color::White()),
                                 ShapeCmd(DrawCmd::Kind::Ellipse, {160, 80}, Color::White()),
                                 ShapeCmd(DrawCmd::Kind::Image, {160, 80}, Color::White()),
                                 Label("HHHHHH", 1)};
    cmds[2].picture = MakePicture(1, 1, {0xffffffff});
    cmds[3].color = Color::White();
    cmds[3].bold = true;
    // Each command is taken by value, so the gradient is set on a copy.
    for (DrawCmd c : cmds) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        c.gradient = true;
        const Color red(1, 0, 0), blue(0, 0, 1);
        // Corners are numbered round the box and not row by row: 0 and 3 share the left side, 1
        // and 2 the right.
        c.corners[0] = c.corners[3] = red;  // left
        c.corners[1] = c.corners[2] = blue;
        DrawList list = MakeList();
        list.Add(c);
        screen_.Present(list);
        auto [lr, lb] = RedBlue(screen_, 20, 60);
        auto [rr, rb] = RedBlue(screen_, 140, 180);
        EXPECT_GT(lr, lb + 80);
        EXPECT_GT(rb, rr + 80);
        auto [mr, mb] = RedBlue(screen_, 95, 105);  // blended half way
        EXPECT_NEAR(mr, mb, 40);
    }
}

TEST_F(BackendPresenterTest, ABandOfLightBrightensOnlyWhatItCrossesAndOnlyWhereTheGraphicIs) {
    ASSERT_TRUE(screen_.ok());
    DrawCmd grey = ShapeCmd(DrawCmd::Kind::Rect, {160, 80}, Color(0.4f, 0.4f, 0.4f));
    // The band is a second command with the same geometry, drawn over the first; list order
    // matters, as it adds to what is already there.
    DrawCmd band = grey;
    band.shine = true;
    band.shineAt = 0.5f;
    band.shineWidth = 0.2f;
    band.shineSoftness = 0;
    band.shineAngle = 0;  // travels left to right: a vertical band at the middle
    band.color = Color(1, 1, 1, 0.5f);
    DrawList list = MakeList();
    list.Add(grey);
    list.Add(band);
    screen_.Present(list);
    // Ordinary blending would give 102 * 0.5 + 127.5, about 179, so 230 shows that the light is
    // added.
    EXPECT_TRUE(PixelIs(screen_, 100, 100, {230, 230, 230, 255}));  // 102 + 0.5 * 255
    EXPECT_TRUE(PixelIs(screen_, 40, 100, {102, 102, 102, 255}));
    EXPECT_TRUE(PixelIs(screen_, 100, 150, kBg));  // outside the graphic

    // Over a picture the band lights its opaque half only.
    DrawCmd pic = ShapeCmd(DrawCmd::Kind::Image, {160, 80}, Color::White());
    // Stretched over x 20 to 180, the opaque grey pixel fills the left half and the fully
    // transparent one the right; the probes at 60 and 140 are the middles of the halves.
    pic.picture = MakePicture(2, 1, {0x404040ff, 0x00000000});
    DrawCmd lit = pic;
    lit.shine = true;
    lit.shineWidth = 1;
    lit.shineSoftness = 0;
    lit.color = Color::White();
    list = MakeList();
    list.Add(pic);
    list.Add(lit);
    screen_.Present(list);
    // The picture alone would give 64 here, so a value over 100 needs the band's light.
    EXPECT_GT(screen_.Pixel(60, 100).r, 100);  // 64 plus 64 added
    EXPECT_TRUE(PixelIs(screen_, 140, 100, kBg));
}

}  // namespace
}  // namespace jam
