#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPointerHandler.h"

namespace jam {
namespace {

using test::EngineTest;
using test::MakeButton;
using test::MakeCanvas;
using test::MakeImage;

// Counts what reaches its object.
class PointerLog : public Component {
public:
    int downs = 0, drags = 0, ups = 0, clicks = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerDrag(const PointerEvent&) override { ++drags; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

// A game component that takes UI pointer events.
class UiPointerLog : public PointerLog, public UiPointerHandler {};

// A board object that the fake world picker finds under every point.
class InputRoutingTest : public EngineTest {
protected:
    InputRoutingTest() {
        board = Object::Create("Board")->AddComponent<PointerLog>();
        GetInput().PushRoute(InputLayer::World, [this](Vec2) { return &board->object(); });
        canvas = MakeCanvas();
        button = MakeButton(&canvas->object(), "Play", {0, 0}, {300, 120});
        button->onClick += [this] { ++clicks; };
    }
    Vec2 center{540, 960};
    Vec2 outside{540, 1500};
    PointerLog* board;
    Canvas* canvas;
    Button* button;
    int clicks = 0;
};

TEST_F(InputRoutingTest, UiOverTheWorldTakesTheTapAndTheWorldGetsTheRest) {
    Press(center);
    EXPECT_TRUE(GetInput().IsPointerOverUi());
    Release(center);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->downs, 0);

    Tap(outside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->downs, 1);
    EXPECT_EQ(board->clicks, 1);
}

TEST_F(InputRoutingTest, AModalLayerTakesPressesWhateverWasPushedAfterItAndLetsGoWhenRemoved) {
    auto* sheet = Object::Create("Sheet")->AddComponent<PointerLog>();
    Ref<Object> target(&sheet->object());
    bool covering = true;  // the sheet covers only part of the screen; modal covers the rest
    uint64_t modal = GetInput().PushRoute(
        InputLayer::Overlay, [&](Vec2) { return covering ? target.get() : nullptr; }, true);
    // Routes pushed later on lower layers stay below it.
    uint64_t ui = GetInput().PushRoute(InputLayer::Ui, [this](Vec2) { return &button->object(); });
    uint64_t world =
        GetInput().PushRoute(InputLayer::World, [this](Vec2) { return &board->object(); });
    Tap(center);
    EXPECT_EQ(sheet->clicks, 1);
    covering = false;
    Tap(center);  // beside the sheet: swallowed, nobody below hears it
    EXPECT_EQ(sheet->downs, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(board->downs, 0);

    GetInput().RemoveRoute(modal);
    GetInput().RemoveRoute(ui);
    GetInput().RemoveRoute(world);
    GetInput().RemoveRoute(world);  // twice: ignored
    Tap(center);
    EXPECT_EQ(clicks, 1);
    Tap(outside);
    EXPECT_EQ(board->clicks, 1);
}

TEST_F(InputRoutingTest, ButtonClicksOnlyOnPressAndReleaseOverIt) {
    Tap(center);
    EXPECT_EQ(clicks, 1);
    // Pressed outside, released over it: the world had the press, and no click either.
    Press(outside);
    Release(center);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->clicks, 0);
    // Pressed over it, dragged away and released outside.
    Drag(center, outside, 0.1f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->downs, 1);
    // Dragged away and back again still counts, once.
    Press(center);
    MoveTo(outside);
    MoveTo(center + Vec2{20, 0});
    Release(center + Vec2{20, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputRoutingTest, NonInteractableButtonDoesNotFireButStillBlocksTheWorld) {
    button->interactable = false;
    Tap(center);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(board->downs, 0);
    // A group above switching interaction off does the same; switching back restores it.
    button->interactable = true;
    auto* group = canvas->object().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(center);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(board->downs, 0);
    group->interactable = true;
    Tap(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRoutingTest, GroupThatDoesNotBlockRaycastsLetsTheTapFallThrough) {
    Object* panel = Object::Create("Panel", &canvas->object());
    panel->AddComponent<RectTransform>()->Stretch();
    auto* outer = panel->AddComponent<CanvasGroup>();
    button->object().SetParent(panel, false);
    outer->blocksRaycasts = false;
    Tap(center);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(board->clicks, 1);
    // A group further in cannot turn blocking back on.
    outer->blocksRaycasts = true;
    auto* inner = button->object().AddComponent<CanvasGroup>();
    inner->blocksRaycasts = true;
    outer->blocksRaycasts = false;
    Tap(center);
    EXPECT_EQ(board->clicks, 2);
    outer->blocksRaycasts = true;
    Tap(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRoutingTest, GraphicWithoutHandlerBlocksTheWorldUnlessNotARaycastTarget) {
    Image* cover = MakeImage(&canvas->object(), "Cover", {0, 0}, {1080, 1920});
    Tap(center);
    EXPECT_EQ(clicks, 0);  // the cover is on top of the button
    EXPECT_EQ(board->downs, 0);
    cover->raycastTarget = false;
    Tap(center);
    EXPECT_EQ(clicks, 1);
    cover->color = Color::Clear();  // invisible but hit: still blocks
    cover->raycastTarget = true;
    Tap(outside);
    EXPECT_EQ(board->downs, 0);
}

TEST_F(InputRoutingTest, TopmostCanvasAndLaterSiblingsTakeThePress) {
    Canvas* popup = MakeCanvas("Popup", 5);
    Button* ok = MakeButton(&popup->object(), "Ok", {0, 0}, {200, 200});
    int oks = 0;
    ok->onClick += [&] { ++oks; };
    // Created earlier but sorted above: the popup still wins.
    Canvas* low = MakeCanvas("Low", -1);
    MakeButton(&low->object(), "Under", {0, 0}, {600, 600});
    Tap(center);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(clicks, 0);

    popup->sortingOrder = -5;
    Tap(center);
    EXPECT_EQ(clicks, 1);

    Button* later = MakeButton(&canvas->object(), "Later", {0, 0}, {100, 100});
    int laters = 0;
    later->onClick += [&] { ++laters; };
    Tap(center);
    EXPECT_EQ(laters, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRoutingTest, GameComponentWithThePointerMixinReceivesPressDragAndRelease) {
    // The mixin sits above the graphic that is hit.
    Object* holder = Object::Create("Holder", &canvas->object());
    holder->AddComponent<RectTransform>()->Stretch();
    auto* log = holder->AddComponent<UiPointerLog>();
    MakeImage(holder, "Face", {0, -600}, {200, 200});
    Vec2 face{540, 960 + 600};
    Drag(face, face + Vec2{300, 0}, 0.05f);
    EXPECT_EQ(log->downs, 1);
    EXPECT_EQ(log->drags, 3);
    EXPECT_EQ(log->ups, 1);
    EXPECT_EQ(log->clicks, 0);  // released off the face
    EXPECT_EQ(board->downs, 0);
}

}  // namespace
}  // namespace jam
