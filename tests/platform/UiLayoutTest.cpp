/*
 * Checks how canvas layout turns anchors, pivots, offsets and scale into rectangles, draw commands
 * and tap results. A typical test builds a small tree under a canvas with the harness helpers,
 * then reads the computed rects or the list from Render() and compares them with numbers worked
 * out by hand. Two coordinate systems meet here: rect() is in canvas units with y going up, while
 * screen rects, draw commands and taps are in pixels with y going down from the top. The tests
 * that vary the screen call Restart() before each shape; the others count on the harness's 1080 x
 * 1920 screen at scale 1.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace jam {
namespace {

using test::EngineTest;
using test::MakeButton;
using test::MakeCanvas;
using test::MakeImage;
using test::MakeRect;

void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 0.01f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.w, w, eps);
    EXPECT_NEAR(r.h, h, eps);
}

// Returns the nth command of one kind, counting from zero in draw order, or null if there are too
// few. The && matters: nth drops only on commands whose kind matches. The pointer is into the
// caller's list, so fetch it again after another Render().
const DrawCmd* FindCmd(const DrawList& l, DrawCmd::Kind kind, int nth = 0) {
    for (auto& c : l.cmds)
        if (c.kind == kind && nth-- == 0) return &c;
    return nullptr;
}

class UiLayoutTest : public EngineTest {};

// The expected scale is (w / 1080)^(1 - match) * (h / 1920)^match. For 1080 x 2400 that is 1 at
// match 0, 1.25 at match 1, and sqrt(1 * 1.25) = 1.118034 at 0.5.
struct ScaleCase {
    int w, h;
    float match;
    float scale;
};

TEST_F(UiLayoutTest, CanvasScalesToTheScreenAndATopRightButtonDrawsAndTapsWhereExpected) {
    const ScaleCase cases[] = {
        {1080, 1920, 0.5f, 1.f}, {1080, 2400, 0.5f, 1.118034f}, {540, 960, 0.5f, 0.5f},
        {1080, 2400, 0.f, 1.f},  {1080, 2400, 1.f, 1.25f},      {2160, 1920, 0.5f, 1.414214f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " match " << k.match);
        // FindCmd below takes the first Rect in the list, so each shape relies on no button being
        // left from the one before.
        Restart();
        GetRenderer().screenWidth = k.w;
        GetRenderer().screenHeight = k.h;
        Canvas* canvas = MakeCanvas();
        canvas->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
        canvas->matchWidthOrHeight = k.match;
        Button* b = MakeButton(&canvas->object(), "Close", {-20, -20}, {200, 100}, {1, 1});
        int clicks = 0;
        b->onClick += [&] { ++clicks; };
        Step();

        EXPECT_NEAR(canvas->scaleFactor(), k.scale, 1e-4f);
        // The canvas measures itself in its own units, so its size times the scale must give back
        // the screen: at 1.118034, a height of 2400 pixels is about 2146.6 units.
        EXPECT_NEAR(canvas->size().x * k.scale, k.w, 0.01f);
        EXPECT_NEAR(canvas->size().y * k.scale, k.h, 0.01f);

        const DrawCmd* c = FindCmd(Render(), DrawCmd::Kind::Rect);
        ASSERT_NE(c, nullptr);
        float s = k.scale;
        // The button's top-right corner is 20 units in from the screen's corner, and its centre is
        // half its size further: 100 units left and 50 down. At scale 1 on a 1080-wide screen that
        // is x = 960.
        EXPECT_NEAR(c->center.x, k.w - 20 * s - 100 * s, 0.01f);
        EXPECT_NEAR(c->center.y, 20 * s + 50 * s, 0.01f);
        EXPECT_NEAR(c->size.x, 200 * s, 0.01f);
        EXPECT_NEAR(c->size.y, 100 * s, 0.01f);

        // The button covers 20 to 220 units from the right edge, so these two taps fall 5 units
        // inside its right side and 5 units outside its left side.
        Tap(Vec2{k.w - 25 * s, 25 * s});   // inside, near its top-right corner
        Tap(Vec2{k.w - 225 * s, 25 * s});  // just left of it
        EXPECT_EQ(clicks, 1);
    }
}

// Expand takes the smaller of w / 1080 and h / 1920. For 1536 x 2048 these are 1.4222 and 1.0667,
// so the height decides and the canvas has width to spare.
struct SafeCase {
    int w, h;
    ScreenInsets insets;
    float scale;  // Expand: the whole 1080 x 1920 stays on screen
    float dp;     // pixels per point of the typical phone or tablet of that shape
};

// A button at the top of a node laid out in the safe area, less a 50-point band for a banner:
// it sits just below the notch and the band on every shape, and taps land on it there.
TEST_F(UiLayoutTest, ExpandKeepsTheReferenceOnScreenAndASafeNodeKeepsClearOfInsetsAndBands) {
    const SafeCase cases[] = {
        {1080, 1920, {}, 1.f, 2.2573f},
        {1080, 2400, {130, 94}, 1.f, 2.6965f},
        {1170, 2532, {140, 102}, 1.0833f, 2.8582f},
        {1536, 2048, {}, 1.0667f, 1.4679f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h);
        Restart();
        Renderer& r = GetRenderer();
        r.screenWidth = k.w;
        r.screenHeight = k.h;
        r.insets = TypicalInsets(k.w, k.h);
        EXPECT_EQ(r.insets, k.insets);
        EXPECT_NEAR(r.PixelsPerDp(), k.dp, 1e-3f);
        Canvas* canvas = MakeCanvas();
        canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
        RectTransform* safe = MakeRect(&canvas->object(), "Safe", {0, 0}, {0, 0});
        safe->Stretch();
        safe->fitSafeArea = true;
        // The reserved bands are given in points, so their pixel height follows PixelsPerDp() and
        // not the canvas scale.
        safe->reservedTopDp = safe->reservedBottomDp = 50;
        Button* b = MakeButton(&safe->object(), "Top", {0, 0}, {200, 100}, {0.5f, 1});
        auto* brt = b->GetComponent<RectTransform>();
        // With the pivot on its top edge and no offset, the button hangs from the top of the safe
        // node, so its screen y is the node's top.
        brt->pivot = {0.5f, 1};
        int clicks = 0;
        b->onClick += [&] { ++clicks; };
        Step();

        EXPECT_NEAR(canvas->scaleFactor(), k.scale, 1e-4f);
        const float band = 50 * k.dp;
        Rect screen = brt->GetScreenRect();
        // For 1080 x 2400 the top is 130 + 50 * 2.6965, about 264.8 pixels.
        EXPECT_NEAR(screen.y, k.insets.top + band, 0.05f);
        EXPECT_NEAR(screen.h, 100 * k.scale, 0.05f);
        Rect node = safe->GetScreenRect();
        EXPECT_NEAR(node.y + node.h, k.h - k.insets.bottom - band, 0.05f);
        Tap(Vec2{k.w / 2.f, k.insets.top + band + 5});  // the button's top edge
        Tap(Vec2{k.w / 2.f, k.insets.top + band - 5});  // in the band above it
        EXPECT_EQ(clicks, 1);
    }
}

// The expected rect is in canvas units from the bottom-left corner. Its size is the parent's span
// between the anchors plus size, and its pivot sits at pos from the matching point of that span.
// For the row across the middle, the width is 1080 - 100 = 980 and x is 540 - 490 = 50.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;
};

TEST_F(UiLayoutTest, AnchorsAndPivotPlaceTheRectInItsParent) {
    const AnchorCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 935, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1040, 1880}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
        {"top, hanging down",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -100},
         {200, 80},
         {440, 1740, 200, 80}},
        {"row across the middle",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {-100, 60},
         {50, 930, 980, 60}},
        {"pivot off centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {100, 50},
         {440, 960, 100, 50}},
    };
    Canvas* canvas = MakeCanvas();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RectTransform* rt = MakeRect(&canvas->object(), k.name, k.pos, k.size);
        rt->anchorMin = k.anchorMin;
        rt->anchorMax = k.anchorMax;
        rt->pivot = k.pivot;
        // No Step() comes between setting the fields and reading the rect, so rect() has to
        // reflect the new anchors and pivot at once.
        ExpectRect(rt->rect(), k.expected.x, k.expected.y, k.expected.w, k.expected.h);
        // y-up canvas units become top-left screen pixels at scale 1.
        ExpectRect(rt->GetScreenRect(), k.expected.x, 1920 - k.expected.y - k.expected.h,
                   k.expected.w, k.expected.h);
    }
}

TEST_F(UiLayoutTest, ChildRectsFollowTheirParentAndOffsetsResizeThem) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(&canvas->object(), "Panel", {100, 200}, {400, 300}, {0, 0});
    // A plain object between them passes the panel's rect through.
    Object* group = Object::Create("Group", &panel->object());
    RectTransform* child = MakeRect(group, "Child", {-10, -10}, {50, 50}, {1, 1});
    ExpectRect(child->rect(), 100 + 400 - 10 - 50, 200 + 300 - 10 - 50, 50, 50);

    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    // Offsets are measured from the anchored corners. The panel spans 100 to 500 across and 200 to
    // 500 up, so the child runs from 110 to 470 and from 220 to 460.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectRect(child->rect(), 110, 220, 360, 240);
    EXPECT_NEAR(child->offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(child->offsetMax().y, -40, 1e-4f);

    // Under stretched anchors the size is kept as a difference from the parent: 100 - 400 = -300.
    // When the panel widens to 800, the child becomes 800 - 300 = 500.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(child->rect().w, 100, 1e-3f);
    panel->sizeDelta = {800, 300};  // stretched anchors: the child grows with its parent
    EXPECT_NEAR(child->rect().w, 500, 1e-3f);
}

TEST_F(UiLayoutTest, ScaleAndTurnOfTheTransformApplyToDrawingAndHits) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage(&canvas->object(), "Bar", {0, 0}, {400, 100});
    Object& o = bar->object();
    o.transform.SetLocalEulerAngles({0, 0, 90});  // counter-clockwise on the canvas
    RectTransform* rt = o.GetComponent<RectTransform>();
    Vec2 c{540, 960};
    // Turned, the 400 x 100 bar reaches 200 pixels along y but only 50 along x, so the same
    // distance of 150 hits one way and misses the other.
    EXPECT_TRUE(rt->ContainsScreenPoint(c + Vec2{0, 150}));  // now tall
    EXPECT_FALSE(rt->ContainsScreenPoint(c + Vec2{150, 0}));
    const DrawCmd* cmd = FindCmd(Render(), DrawCmd::Kind::Rect);
    ASSERT_NE(cmd, nullptr);
    // The command keeps the unturned size and carries the turn separately. Its sign flips because
    // screen y runs down.
    EXPECT_NEAR(cmd->rotation, -90, 1e-3f);
    EXPECT_NEAR(cmd->size.x, 400, 1e-2f);

    o.transform.SetLocalEulerAngles({0, 0, 0});
    o.transform.localScale = {2, 2, 1};
    // The scale acts about the pivot and reaches children too.
    Image* dot = MakeImage(&o, "Dot", {0, 0}, {10, 10}, {1, 0.5f});
    // The parent draws before its child, so the bar is Rect 0 and the dot is Rect 1.
    cmd = FindCmd(Render(), DrawCmd::Kind::Rect, 1);
    ASSERT_NE(cmd, nullptr);
    EXPECT_NEAR(cmd->center.x, 540 + 200 * 2 - 5 * 2, 1e-2f);
    EXPECT_NEAR(cmd->size.x, 20, 1e-2f);
    // Doubled, the bar ends at 540 + 400 = 940 and the dot covers 920 to 940, so 935 is inside the
    // dot, 930 inside the bar and 950 past its end.
    EXPECT_TRUE(dot->rectTransform()->ContainsScreenPoint({540 + 395, 960}));
    EXPECT_TRUE(rt->ContainsScreenPoint({540 + 390, 960}));
    EXPECT_FALSE(rt->ContainsScreenPoint({540 + 410, 960}));
}

TEST_F(UiLayoutTest, CanvasDrawsItsTreeInChildOrderWithGroupAlphaAndImageFill) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(&canvas->object(), "Back", {0, 0}, {500, 500});
    back->color = Color(1, 0, 0, 1);
    auto* group = back->object().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Object* inner = Object::Create("Inner", &back->object());
    // Nested groups multiply, so the bar gets both alphas while the back image gets only the outer
    // one.
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* bar = MakeImage(inner, "Bar", {0, 0}, {200, 20}, {0, 0.5f});
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    Text* label =
        MakeRect(&back->object(), "Label", {0, 0}, {300, 60})->object().AddComponent<Text>();
    label->text = "LEVEL 3";
    label->fontSize = 48;
    MakeImage(&canvas->object(), "Hidden", {0, 0}, {10, 10})->object().SetActive(false);

    const DrawList& l = Render();
    // Back, Bar and Label, in that order; the inactive image adds no command.
    ASSERT_EQ(l.cmds.size(), 3u);
    EXPECT_EQ(l.cmds[0].kind, DrawCmd::Kind::Rect);
    EXPECT_FLOAT_EQ(l.cmds[0].color.a, 0.5f);
    // The filled bar is cut to its left quarter; alpha is 0.5 * 0.5.
    EXPECT_FLOAT_EQ(l.cmds[1].color.a, 0.25f);
    EXPECT_NEAR(l.cmds[1].size.x, 50, 1e-3f);
    // The bar starts at the left edge of the 500-wide back image, 540 - 250 = 290, and the visible
    // 50 units put the centre 25 further on.
    EXPECT_NEAR(l.cmds[1].center.x, 540 - 250 + 25, 1e-3f);
    EXPECT_EQ(l.cmds[2].kind, DrawCmd::Kind::Text);
    EXPECT_EQ(l.cmds[2].text, "LEVEL 3");
    EXPECT_FLOAT_EQ(l.cmds[2].fontSize, 48);

    group->alpha = 0;  // nothing below is drawn
    EXPECT_TRUE(Render().cmds.empty());

    // A wide picture keeps its proportions inside a square rect.
    auto pic = std::make_shared<Picture>();
    pic->width = 200;
    pic->height = 100;
    // The icon hangs from the canvas and not from the back image, so the group's zero alpha does
    // not hide it.
    Image* icon = MakeImage(&canvas->object(), "Icon", {0, 0}, {100, 100});
    icon->picture = pic;
    icon->preserveAspect = true;
    const DrawCmd* c = FindCmd(Render(), DrawCmd::Kind::Image);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->size.x, 100, 1e-3f);
    // The 200 x 100 picture is halved to fit the width, leaving a height of 50 centred in the
    // rect.
    EXPECT_NEAR(c->size.y, 50, 1e-3f);
    EXPECT_EQ(c->center, (Vec2{540, 960}));
}

TEST_F(UiLayoutTest, BadReferenceResolutionLogsAndUsesTheDefault) {
    Canvas* canvas = MakeCanvas();
    // One zero component is enough to reject the resolution; the scale of 1 matches the default
    // 1080 x 1920 on the harness's screen.
    canvas->referenceResolution = {0, 1920};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
    EXPECT_TRUE(log_.Contains("reference resolution must be positive"));
}

}  // namespace
}  // namespace jam
