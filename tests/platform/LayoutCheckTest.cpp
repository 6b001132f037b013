#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/backend/LayoutCheck.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace jam {
namespace {

using test::EngineTest;
using test::MakeButton;
using test::MakeCanvas;
using test::MakeImage;
using FindingKind = LayoutFinding::Kind;

using LayoutFound = std::set<std::pair<FindingKind, std::string>>;

// A tall phone with its notch and gesture bar, a canvas of one unit a pixel over it.
class LayoutScreenTest : public EngineTest {
protected:
    void SetUp() override {
        Renderer& r = GetRenderer();
        r.screenWidth = 1080;
        r.screenHeight = 2400;
        r.insets = TypicalInsets(1080, 2400);
        canvas_ = MakeCanvas();
        canvas_->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    }
    Object* Root() { return &canvas_->object(); }
    LayoutLook LookAt(const LayoutRules& rules, bool contrastOnly = false) {
        Step();
        SoftwareScreen screen(1080, 2400, SdlPresenter::DefaultFonts(""));
        return LookAtFrame(screen, rules, contrastOnly);
    }
    static LayoutFound FoundIn(const LayoutLook& look) {
        LayoutFound found;
        for (const auto& f : look.findings) found.insert({f.kind, f.what});
        return found;
    }
    Canvas* canvas_ = nullptr;
};

class LayoutCheckTest : public LayoutScreenTest {
protected:
    void SetUp() override {
        LayoutScreenTest::SetUp();
        Image* back = MakeImage(Root(), "Back", {0, 0}, {0, 0});
        back->rectTransform()->Stretch();
        back->color = Color::Rgb(0x1b2838);
    }
    Button* Control(const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
        Button* b = MakeButton(Root(), name, pos, size, anchor);
        b->GetComponent<Image>()->color = Color::Rgb(0x1f5fbf);
        return b;
    }
    Text* Caption(Object* parent, const std::string& name, const std::string& text, Vec2 pos,
                  Vec2 size, Color color) {
        auto* rt = test::MakeRect(parent, name, pos, size);
        auto* t = rt->object().AddComponent<Text>();
        t->text = text;
        t->fontSize = 40;
        t->color = color;
        t->raycastTarget = false;
        return t;
    }
    LayoutFound Look(const LayoutRules& rules, bool contrastOnly = false) {
        return FoundIn(LookAt(rules, contrastOnly));
    }
};

// One screen with a fault of each kind beside controls and texts that are fine: exactly the
// faults are found, each once, under the object that has it.
TEST_F(LayoutCheckTest, EachRuleFindsItsFaultAndNothingElse) {
    const Color light = Color::Rgb(0xf8f9fa), dim = Color::Rgb(0x3a4a5e);
    Button* good = Control("Good", {0, 300}, {400, 200});
    Caption(&good->object(), "Label", "PLAY", {0, 0}, {400, 200}, light);
    Control("Tiny", {-300, 0}, {60, 60});
    Control("Notch", {0, -20}, {400, 150}, {0.5f, 1});
    // The bottom banner's band: just above the gesture bar.
    Control("Banner", {0, 94 + 20}, {400, 140}, {0.5f, 0});
    Control("Covered", {300, -300}, {300, 200});
    MakeImage(Root(), "Lid", {300, -220}, {320, 120})->color = Color::Rgb(0x2b2d42);
    Caption(Root(), "Overflow", "A caption far too long for its box", {0, -600}, {200, 60}, light);
    Caption(Root(), "Faint", "faint", {-300, -450}, {200, 60}, dim);
    Caption(Root(), "Stray", "STRAY", {100, 300}, {300, 60}, light);  // over Good, not its own
    // Under a dialogue's dim: not the screen being looked at, whatever its faults.
    Object* dialogue = &test::MakeRect(Root(), "Dialogue", {0, 0}, {0, 0})->object();
    dialogue->GetComponent<RectTransform>()->Stretch();
    Object* behind = &test::MakeRect(Root(), "Behind", {0, 0}, {0, 0})->object();
    behind->SetSiblingIndex(1);  // drawn before the dialogue
    Control("Hidden", {0, -900}, {40, 40})->object().SetParent(behind);
    Caption(behind, "HiddenText", "faint too", {0, -800}, {200, 60}, dim);
    Image* dimLayer = MakeImage(dialogue, "Dim", {0, 0}, {0, 0});
    dimLayer->rectTransform()->Stretch();
    dimLayer->color = Color(0, 0, 0, 0.6f);
    dialogue->SetActive(false);

    LayoutRules rules;
    rules.bannerBands = {{0, 2400 - 94 - 135, 1080, 135}};
    const LayoutFound expected = {
        {FindingKind::TooSmall, "Canvas/Tiny"},
        {FindingKind::OutsideSafeArea, "Canvas/Notch"},
        {FindingKind::UnderBanner, "Canvas/Banner"},
        {FindingKind::Covered, "Canvas/Covered"},
        {FindingKind::TextOutOfBox, "Canvas/Overflow \"A caption far too long for its box\""},
        {FindingKind::Contrast, "Canvas/Faint \"faint\""},
        {FindingKind::TextOverControl, "Canvas/Stray \"STRAY\""},
        {FindingKind::TooSmall, "Canvas/Behind/Hidden"},
        {FindingKind::Contrast, "Canvas/Behind/HiddenText \"faint too\""},
    };
    EXPECT_EQ(Look(rules), expected);

    // Only the contrast, for another colour theme of the same screen.
    EXPECT_EQ(Look(rules, true),
              (LayoutFound{{FindingKind::Contrast, "Canvas/Faint \"faint\""},
                           {FindingKind::Contrast, "Canvas/Behind/HiddenText \"faint too\""}}));

    // With the dialogue up everything drawn before its dim is behind it: nothing to find.
    dialogue->SetActive(true);
    EXPECT_EQ(Look(rules), LayoutFound{});
}

// A world piece that takes presses (or drops, or nothing) on its collider.
struct LayoutTestPiece : Component {
    PointerRole role = PointerRole::Press;
    PointerRole pointerRole() const override { return role; }
};

// A board under a straight-down camera that shows one world unit a pixel, (0, 0) at the
// screen's middle (z up the screen).
class LayoutPiecesTest : public LayoutScreenTest {
protected:
    void SetUp() override {
        LayoutScreenTest::SetUp();
        Object* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 600, 0};
        cam->AddComponent<Camera>()->orthographicSize = 1200;
    }
    Object* Place(const std::string& name, Vec3 at, Vec2 size,
                  Component::PointerRole role = Component::PointerRole::Press) {
        Object* o = Object::Create(name);
        o->transform.localPosition = at;
        o->AddComponent<BoxCollider>()->size = {size.x, 10, size.y};
        o->AddComponent<LayoutTestPiece>()->role = role;
        return o;
    }
};

// A board with a fault of each kind beside pieces that are fine: exactly the faults are found,
// under the piece that has each; under a dialogue's dim none is looked at.
TEST_F(LayoutPiecesTest, EachRuleFindsItsFaultOnTheBoard) {
    using Role = Component::PointerRole;
    Place("Fine", {0, 0, 0}, {200, 200});
    Place("UnderBanner", {0, 0, -1000}, {200, 200});  // screen y 2100 to 2300
    Place("InNotch", {-300, 0, 1100}, {150, 150});    // screen y 25 to 175, the notch to 130
    Place("UnderPanel", {300, 0, 500}, {200, 200});
    MakeImage(Root(), "Panel", {300, 560}, {240, 120})->raycastTarget = false;
    Place("UnderButton", {-300, 0, 500}, {200, 200});
    MakeButton(Root(), "Button", {-300, 450}, {300, 200});
    Place("UnderPiece", {300, 0, -400}, {200, 200});
    Place("OverPiece", {300, 5, -300}, {200, 200});        // nearer the camera, over its top half
    Place("Tiny", {-300, 0, -400}, {40, 40});              // 15 dp
    Place("Small", {-300, 0, 0}, {100, 100});              // 37 dp: noted, not a fault
    Place("Drop", {-300, 0, -200}, {40, 40}, Role::Drop);  // what a held piece meets
    Place("Inert", {0, 0, -1000}, {40, 40}, Role::None);
    Place("Unreachable", {0, 0, -1000}, {40, 40})->layer = LayerMask::kIgnoreRaycast;

    LayoutRules rules;
    rules.bannerBands = {{0, 2400 - 94 - 135, 1080, 135}};
    LayoutLook look = LookAt(rules);
    EXPECT_EQ(FoundIn(look), (LayoutFound{
                                 {FindingKind::PieceUnderBanner, "UnderBanner"},
                                 {FindingKind::PieceOutsideSafeArea, "InNotch"},
                                 {FindingKind::PieceUnderUi, "UnderPanel"},
                                 {FindingKind::PieceUnderUi, "UnderButton"},
                                 {FindingKind::PieceCovered, "UnderButton"},
                                 {FindingKind::PieceCovered, "UnderPiece"},
                                 {FindingKind::PieceTooSmall, "Tiny"},
                             }));
    EXPECT_EQ(look.pieces, 10);
    EXPECT_EQ(look.smallPieces, 1);
    EXPECT_EQ(look.smallestPiece, "Small: 37 x 37 dp");

    Image* dim = MakeImage(Root(), "Dim", {0, 0}, {0, 0});
    dim->rectTransform()->Stretch();
    dim->color = Color(0, 0, 0, 0.6f);
    look = LookAt(rules);
    EXPECT_EQ(FoundIn(look), LayoutFound{});
    EXPECT_EQ(look.pieces, 0);
    EXPECT_GE(look.behindModal, 10);
}

TEST(LayoutContrastTest, RatiosFollowRelativeLuminance) {
    const uint8_t white[3] = {255, 255, 255}, black[3] = {0, 0, 0}, grey[3] = {118, 118, 118};
    EXPECT_NEAR(ContrastRatio(white, black), 21.f, 0.01f);
    EXPECT_NEAR(ContrastRatio(black, white), 21.f, 0.01f);
    EXPECT_NEAR(ContrastRatio(white, grey), 4.54f, 0.02f);  // the usual lightest grey for 4.5:1
    EXPECT_NEAR(ContrastRatio(grey, grey), 1.f, 1e-4f);
}

}  // namespace
}  // namespace jam
