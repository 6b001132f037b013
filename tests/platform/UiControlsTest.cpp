/*
 * Tests pointer-driven UI controls on a canvas: button tints, a slider, toggles with their group,
 * a drop-down and a scroll view. The slider, drop-down and scroll fixtures build their control in
 * code, hook callbacks that record what it reports, and run a frame before the test body starts.
 * The tests then tap, press or drag at screen points and check values, rectangles, recorded calls
 * and the draw list. Canvas positions count from the centre with y up, while screen points run y
 * down with the centre at 540, 960, so canvas y 400 is screen y 560.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace jam {
namespace {

using test::EngineTest;
using test::MakeButton;
using test::MakeCanvas;
using test::MakeImage;
using test::MakeRect;

class UiControlsTest : public EngineTest {
protected:
    // The EngineTest base is constructed before this member, so the canvas is made after the
    // base's own set-up.
    UiControlsTest() : canvas(MakeCanvas()) {}
    Object* root() { return &canvas->object(); }
    Canvas* canvas;
};

TEST_F(UiControlsTest, ButtonTintFollowsPressedAndDisabledStates) {
    Button* b = MakeButton(root(), "Buy", {0, 0}, {300, 120});
    Graphic* g = b->targetGraphic.get();
    // The tint checks use the target graphic and the draw checks use command 0, so both must stand
    // for the button's one Image.
    ASSERT_EQ(g, b->GetComponent<Image>());
    Press({540, 960});
    EXPECT_EQ(g->tint(), b->colors.pressedColor);
    EXPECT_EQ(Render().cmds[0].color, b->colors.pressedColor);
    Release({540, 960});
    EXPECT_EQ(g->tint(), b->colors.normalColor);
    b->interactable = false;
    // The flag is a plain field write, so a frame is run before the draw list is read.
    Step();
    EXPECT_EQ(Render().cmds[0].color, b->colors.disabledColor);
    Press({540, 960});  // a disabled button shows no press
    EXPECT_EQ(g->tint(), b->colors.disabledColor);
    Release({540, 960});
}

class SliderTest : public UiControlsTest {
protected:
    // A 1000-unit track across the middle with a fill and a handle, 0..10.
    SliderTest() {
        // The slider shares its object with the track image, so the 1000 x 60 image is the area
        // that takes the presses.
        slider = MakeImage(root(), "Slider", {0, 0}, {1000, 60})->object().AddComponent<Slider>();
        Object* area = Object::Create("Fill Area", &slider->object());
        area->AddComponent<RectTransform>()->Stretch();
        // Fill has no size of its own: its width comes from its anchors, which the slider moves.
        // The handle adds a fixed 40 x 80 around its anchor point.
        fill = MakeRect(area, "Fill", {0, 0}, {0, 0});
        fill->object().AddComponent<Image>();
        handle = MakeRect(area, "Handle", {0, 0}, {40, 80});
        handle->object().AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->maxValue = 10;
        // Hooked before the first frame, so a call made during set-up would also be counted in
        // changes.
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
        Step();
    }
    // Turns a share of the track into a screen point. The track is 1000 wide around x 540, so it
    // starts at 40 and At(0.25) is x 290. Shares above 1 lie past its right end.
    Vec2 At(float share) const { return {40 + 1000 * share, 960}; }
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    Press(At(0.25f));
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    MoveTo(At(0.73f));
    EXPECT_NEAR(slider->value(), 7.3f, 1e-3f);
    MoveTo(At(1.5f));  // beyond the end
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Release(At(1.5f));
    // One call each for 2.5, 7.3 and 10. The release happens at the last drag point, so it changes
    // nothing and adds no call.
    EXPECT_EQ(changes.size(), 3u);
    // The fill reaches the value, the handle sits on it, and both draw there.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
    slider->SetValue(4);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);
    EXPECT_NEAR(handle->GetScreenRect().Center().x, At(0.4f).x, 1e-2f);
    // Anchors from 0 to 0.4 on a track of 1000 give 400.
    EXPECT_NEAR(fill->GetScreenRect().w, 400, 1e-2f);
}

TEST_F(SliderTest, WholeNumbersDirectionAndQuietSetting) {
    slider->wholeNumbers = true;
    // Share 0.66 is 6.6 on the 0..10 range, which rounds to 7. The loop below checks that the
    // values reported on the way were whole too.
    Drag(At(0), At(0.66f), 0.1f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    for (float v : changes) EXPECT_EQ(v, std::round(v));

    changes.clear();
    // 15 is clamped to the maximum of 10 even on the quiet path, which is why setting 10 next
    // counts as no change.
    slider->SetValueWithoutNotify(15);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetValue(10);  // no change, no call
    // A NaN is refused with a log line and must leave both the value and the callbacks alone.
    slider->SetValue(std::nanf(""));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(log_.Contains("Slider: ignoring a value that is not a number"));

    slider->direction = Slider::Direction::RightToLeft;
    slider->wholeNumbers = false;
    // Measured from the right end, share 0.2 is 0.8 of the way, so the value is 8. The fill then
    // spans from 0.2 to the right end, which moves anchorMin instead of anchorMax.
    Tap(At(0.2f));
    EXPECT_NEAR(slider->value(), 8, 1e-3f);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.2f);

    slider->interactable = false;
    // If the tap were taken, share 0.9 from the right would give 1.
    Tap(At(0.9f));
    EXPECT_NEAR(slider->value(), 8, 1e-3f);
}

TEST_F(UiControlsTest, ToggleFlipsOnClickShowsItsMarkAndGroupsKeepOneOn) {
    // Builds a box at canvas x with a smaller check mark as its child. At x -300 the box centre is
    // screen x 240, and at x 300 it is 840, the points tapped below.
    auto makeToggle = [&](const char* name, float x) {
        Toggle* t = MakeImage(root(), name, {x, 0}, {100, 100})->object().AddComponent<Toggle>();
        t->graphic = MakeImage(&t->object(), "Checkmark", {0, 0}, {60, 60});
        return t;
    };
    Toggle* music = makeToggle("Music", -300);
    std::vector<bool> seen;
    music->onValueChanged.Add([&](bool on) { seen.push_back(on); });
    Step();
    EXPECT_EQ(Render().cmds.size(), 1u);  // the mark is hidden while off
    Tap({240, 960});
    EXPECT_TRUE(music->isOn());
    EXPECT_EQ(Render().cmds.size(), 2u);
    Tap({240, 960});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    auto* group = Object::Create("Quality", root())->AddComponent<ToggleGroup>();
    Toggle* low = makeToggle("Low", 0);
    Toggle* high = makeToggle("High", 300);
    // Low joins first, so it is the toggle the group turns on by itself.
    low->SetGroup(group);
    high->SetGroup(group);
    Step(2);  // the group starts and turns its first toggle on
    EXPECT_TRUE(low->isOn());
    std::vector<bool> lowSeen;
    // Hooked after the group has turned low on, so the list holds just the switch to off caused by
    // tapping high.
    low->onValueChanged.Add([&](bool on) { lowSeen.push_back(on); });
    Tap({840, 960});
    EXPECT_TRUE(high->isOn());
    EXPECT_FALSE(low->isOn());
    EXPECT_EQ(lowSeen, std::vector<bool>{false});
    Tap({840, 960});  // the one that is on cannot be clicked off
    EXPECT_TRUE(high->isOn());
    group->allowSwitchOff = true;
    // The same tap that was refused above now clears the last toggle and leaves the group with
    // none on.
    Tap({840, 960});
    EXPECT_FALSE(group->AnyTogglesOn());
}

class DropdownTest : public UiControlsTest {
protected:
    DropdownTest() {
        dropdown =
            MakeImage(root(), "Quality", {0, 400}, {400, 80})->object().AddComponent<Dropdown>();
        dropdown->captionText = MakeRect(&dropdown->object(), "Label", {0, 0}, {400, 80})
                                    ->object()
                                    .AddComponent<Text>();
        dropdown->AddOptions({"Low", "Medium", "High"});
        dropdown->onValueChanged.Add([this](int v) { picks.push_back(v); });
        // Sits at screen y 1360, clear of the open list, which covers y 600 to 840.
        behind = MakeButton(root(), "Behind", {0, -400}, {300, 100});
        behind->onClick += [this] { ++behindClicks; };
        Step();
    }
    // The drop-down's centre: canvas y is up and screen y is down, hence the minus.
    Vec2 DropdownAt() const { return {540, 960 - 400}; }
    Dropdown* dropdown;
    Button* behind;
    std::vector<int> picks;
    int behindClicks = 0;
};

TEST_F(DropdownTest, ClickOpensTheOptionsAndPickingOneSetsTheValueAndCloses) {
    EXPECT_EQ(dropdown->captionText->text, "Low");
    Tap(DropdownAt());
    ASSERT_TRUE(dropdown->IsExpanded());
    Object* list = dropdown->list();
    // Fatal on a mismatch, because the lines below index the third child.
    ASSERT_EQ(list->childCount(), 3);
    // The list hangs right below the drop-down, one row per option.
    Vec2 item2 = ScreenCenter(list->GetChild(2));
    EXPECT_NEAR(item2.x, 540, 1e-2f);
    // Half the drop-down's height (40) leads to the list's top, two rows of 80 come next, and half
    // a row (40) reaches the centre: 560 + 40 + 160 + 40 = 800.
    EXPECT_NEAR(item2.y, DropdownAt().y + 40 + 80 * 2 + 40, 1e-2f);
    EXPECT_EQ(list->GetChild(2)->FindChild("Label")->GetComponent<Text>()->text, "High");

    Tap(item2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "High");
    EXPECT_EQ(picks, std::vector<int>{2});
    EXPECT_EQ(Object::Find("Dropdown List"), nullptr);
}

TEST_F(DropdownTest, ClickOutsideClosesWithoutPickingOrClickingWhatIsBehind) {
    Tap(DropdownAt());
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({540, 960 + 400});  // over the button behind the open list
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(picks.empty());
    // With the list closed, the same point reaches the button again.
    Tap({540, 960 + 400});
    EXPECT_EQ(behindClicks, 1);

    dropdown->options[0].text = "Lowest";
    // Option text edited in place is brought into the caption by this call.
    dropdown->RefreshShownValue();
    EXPECT_EQ(dropdown->captionText->text, "Lowest");
    dropdown->SetValue(7);  // clamped to the last option
    EXPECT_EQ(dropdown->value(), 2);
}

class ScrollTest : public UiControlsTest {
protected:
    // A 400 x 400 viewport at the centre with a 400 x 1000 column of rows 20 units in from its
    // sides, top edge shown.
    ScrollTest() {
        scroll = MakeImage(root(), "Scroll View", {0, 0}, {400, 400})
                     ->object()
                     .AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->content = content =
            MakeRect(&scroll->object(), "Content", {0, 0}, {0, 1000}, {0.5f, 1});
        // Anchoring to the parent's top edge with a top pivot makes anchoredPosition.y the
        // distance scrolled: 0 at the top, growing as the content moves up.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        for (int i = 0; i < 10; ++i)
            rows.push_back(MakeButton(&content->object(), "Row " + std::to_string(i),
                                      {0, -100.f * i}, {-40, 100}, {0.5f, 1}));
        for (Button* r : rows) {
            auto* rt = r->GetComponent<RectTransform>();
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            // Captures the row pointer by value, since r changes with each pass of the loop.
            r->onClick += [this, r] { clicked.push_back(r->object().name); };
        }
        Step();
    }
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<Button*> rows;
    std::vector<std::string> clicked;
};

TEST_F(ScrollTest, DragScrollsAndStopsAtBothEnds) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Drag({540, 1100}, {540, 800}, 0.1f);  // up by 300 pixels
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-2f);
    // The content can travel 1000 - 400 = 600, and position 1 is the top, so 300 gives 1 - 300 /
    // 600 = 0.5.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    Drag({540, 1100}, {540, 0}, 0.1f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    // At the end of the travel the lower edges of content and viewport meet.
    EXPECT_NEAR(content->rect().y, scroll->GetComponent<RectTransform>()->rect().y, 1e-2f);
    Drag({540, 800}, {540, 1900}, 0.1f);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-2f);
    EXPECT_TRUE(clicked.empty());  // every drag started on a row, none clicked it

    scroll->SetVerticalNormalizedPosition(0.25f);
    // (1 - 0.25) * 600 = 450.
    EXPECT_NEAR(content->anchoredPosition.y, 450, 1e-2f);
    content->sizeDelta.y = 300;  // shorter than the viewport: rests at the top next frame
    Step();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-2f);
}

TEST_F(ScrollTest, ViewportClipsDrawingAndHitsOfTheContent) {
    const DrawList& l = Render();
    Rect view = scroll->GetComponent<RectTransform>()->GetScreenRect();
    // The background plus ten rows. Rows wholly outside the viewport still get a command and are
    // merely clipped.
    ASSERT_EQ(l.cmds.size(), 11u);
    EXPECT_FALSE(l.cmds[0].clipped);  // the viewport's own background
    for (size_t i = 1; i < l.cmds.size(); ++i) {
        EXPECT_TRUE(l.cmds[i].clipped);
        EXPECT_EQ(l.cmds[i].clip, view);
    }
    // Row 6 lies below the viewport: a tap there hits nothing in the scroll view.
    Vec2 hidden = ScreenCenter(&rows[6]->object());
    EXPECT_GT(hidden.y, view.y + view.h);
    Tap(hidden);
    EXPECT_TRUE(clicked.empty());
    Tap(ScreenCenter(&rows[1]->object()));
    EXPECT_EQ(clicked, std::vector<std::string>{"Row 1"});
    // Pressed on a row, released on the view's background without moving: no click.
    Press(ScreenCenter(&rows[0]->object()));
    // Row 0 ends at x 720 and the viewport at 740, so x 735 falls in the margin beside the rows.
    Release({540 + 195, 960});
    EXPECT_EQ(clicked.size(), 1u);
}

}  // namespace
}  // namespace jam
