/*
 * Tests a scrollbar, a text input field, the elastic and inertial movement of a scroll view, and a
 * toggle whose mark fades. Fixtures build each control on a shared canvas and run a frame, then
 * the tests send pointer or key input and compare values, handle anchors, recorded callbacks or
 * positions. Much of the behaviour depends on time, so several tests advance frames by seconds and
 * check a window around the expected result instead of an exact number.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace jam {
namespace {

using test::EngineTest;
using test::MakeCanvas;
using test::MakeImage;
using test::MakeRect;

class EntryControlsTest : public EngineTest {
protected:
    EntryControlsTest() : canvas(MakeCanvas()) {}
    Object* root() { return &canvas->object(); }
    // Sends the key down and up in separate frames, so a repeated key counts as a new press.
    // Inside this class the method's name hides the type, which is why the type is written
    // jam::Key here and in the tests.
    void Key(jam::Key k) {
        GetInput().PushKey(k, true);
        Step();
        GetInput().PushKey(k, false);
        Step();
    }
    Canvas* canvas;
};

// A 1000-unit track across the middle of the screen with a handle inside a sliding area.
class ScrollbarTest : public EntryControlsTest {
protected:
    ScrollbarTest() {
        bar = MakeImage(root(), "Bar", {0, 0}, {1000, 40})->object().AddComponent<Scrollbar>();
        RectTransform* area = MakeRect(&bar->object(), "Sliding Area", {0, 0}, {0, 0});
        area->Stretch();
        // With no size of its own the handle covers exactly the span between its anchors, so the
        // tests can read its place from them.
        handle = MakeRect(&area->object(), "Handle", {0, 0}, {0, 0});
        // Keeps the handle out of hit testing, so a press on it lands on the bar's own image.
        handle->object().AddComponent<Image>()->raycastTarget = false;
        bar->handleRect = handle;
        bar->onValueChanged.Add([this](float v) { changes.push_back(v); });
        Step();
    }
    Vec2 At(float share) const { return {40 + 1000 * share, 960}; }
    Scrollbar* bar;
    RectTransform* handle;
    std::vector<float> changes;
};

TEST_F(ScrollbarTest, APressPutsTheHandlesCentreUnderThePointerWithinTheTrack) {
    // The handle takes 0.2 of the track, which leaves 0.8 for its centre to travel, starting at
    // 0.1. A press at 0.5 gives (0.5 - 0.1) / 0.8 = 0.5, and the handle spans 0.4 to 0.6.
    Press(At(0.5f));
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(handle->anchorMin.x, 0.4f, 1e-4f);
    EXPECT_NEAR(handle->anchorMax.x, 0.6f, 1e-4f);
    MoveTo(At(0.05f));  // the handle cannot leave the track
    EXPECT_EQ(bar->value(), 0);
    // (0.98 - 0.1) / 0.8 = 1.1, clamped to 1. The move before it gave about -0.06, clamped to 0.
    MoveTo(At(0.98f));
    EXPECT_EQ(bar->value(), 1);
    Release(At(0.98f));
    EXPECT_EQ(changes.size(), 3u);

    bar->SetSize(1);  // a handle as long as the track has nowhere to go
    // The free length is now 1 - 1 = 0, so the share cannot be divided by it; the value has to
    // come out as 0, although it was 1 before.
    Tap(At(0.7f));
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ScrollbarTest, StepsSnapTheValueAndAReversedBarMirrorsTheHandle) {
    bar->numberOfSteps = 5;
    Tap(At(0.37f));  // (0.37 - 0.1) / 0.8 = 0.34: the nearest of 0, 0.25, 0.5 ... is 0.25
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // The handle starts at value times free length: 0.25 * 0.8 = 0.2.
    EXPECT_NEAR(handle->anchorMin.x, 0.2f, 1e-4f);

    bar->direction = Scrollbar::Direction::RightToLeft;
    // Sets the value it already has, with no frame in between, and the handle must still be placed
    // anew. Mirrored, it starts at 1 - 0.2 - 0.2 = 0.6.
    bar->SetValueWithoutNotify(0.25f);
    EXPECT_NEAR(handle->anchorMin.x, 0.6f, 1e-4f);
    EXPECT_NEAR(handle->anchorMax.x, 0.8f, 1e-4f);
    size_t before = changes.size();
    Tap(At(0.3f));  // right to left: 0.7 of the way, (0.7 - 0.1) / 0.8 = 0.75
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    EXPECT_EQ(changes.size(), before + 1);
}

class InputFieldTest : public EntryControlsTest {
protected:
    InputFieldTest() {
        Image* face = MakeImage(root(), "Field", {0, 0}, {600, 100});
        text = MakeRect(&face->object(), "Text", {0, 0}, {560, 90})->object().AddComponent<Text>();
        text->alignment = TextAlign::Left;
        // A tap then hits the field's face and not the label lying over it.
        text->raycastTarget = false;
        field = face->object().AddComponent<InputField>();
        field->textComponent = text;
        field->onValueChanged.Add([this](const std::string& t) { typed.push_back(t); });
        field->onEndEdit.Add([this](const std::string& t) { ended.push_back(t); });
        Step();
    }
    // The engine goes first: a field still focused ends its edit as it is torn down.
    ~InputFieldTest() override { engine_.reset(); }
    InputField* field;
    Text* text;
    std::vector<std::string> typed, ended;
};

TEST_F(InputFieldTest, AClickFocusesKeysTypeAndEnterOrAPressElsewhereEndTheEdit) {
    Key(jam::Key::A);  // not focused: nothing typed
    EXPECT_EQ(field->text(), "");
    Tap(&field->object());
    ASSERT_TRUE(field->isFocused());
    // No shift is held, so the letter keys type lower case.
    for (auto k : {jam::Key::H, jam::Key::I, jam::Key::Space, jam::Key::Num7}) Key(k);
    EXPECT_EQ(field->text(), "hi 7");
    EXPECT_EQ(text->text, "hi 7");
    Key(jam::Key::Backspace);
    EXPECT_EQ(field->text(), "hi ");
    EXPECT_EQ(typed.back(), "hi ");
    Key(jam::Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"hi "});

    Tap(&field->object());
    Tap(Vec2{540, 200});  // a press outside the field
    EXPECT_FALSE(field->isFocused());
    // Ending the edit is reported even though nothing was typed since the second focus.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, TheLimitValidationPasswordAndReadOnlyHoldWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        // 0 means no limit, as the cases below that keep more than one character show.
        int limit;
        std::string typed, kept, shown;
    };
    // What each type refuses: an integer drops letters and a minus that is not at the start, a
    // decimal its second point, alphanumeric the space, and a name a leading space or a second one
    // in a row. A password keeps its text and changes just what is shown.
    const Case cases[] = {
        {InputField::ContentType::Standard, 3, "abcd", "abc", "abc"},
        {InputField::ContentType::IntegerNumber, 0, "-4a2-", "-42", "-42"},
        {InputField::ContentType::DecimalNumber, 0, "1..5", "1.5", "1.5"},
        {InputField::ContentType::Alphanumeric, 0, "a b1", "ab1", "ab1"},
        {InputField::ContentType::Name, 0, " ab  c", "ab c", "ab c"},
        {InputField::ContentType::Password, 0, "pw", "pw", "**"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied first, so one case's text does not count towards the next one's limit or rules.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        // Type is called directly and takes characters without the field having focus.
        for (char ch : c.typed) field->Type(ch);
        EXPECT_EQ(field->text(), c.kept);
        // The label is compared after a frame has run.
        Step();
        EXPECT_EQ(text->text, c.shown);
    }
    // A limit set later cuts what the field holds; a read-only field takes no focus or keys.
    field->contentType = InputField::ContentType::Standard;
    field->characterLimit = 0;
    field->SetText("abcdef");
    field->characterLimit = 2;
    // Setting the field's own text again is what applies the new limit.
    field->SetText(field->text());
    EXPECT_EQ(field->text(), "ab");
    field->readOnly = true;
    Tap(&field->object());
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->Type('x'));
}

TEST_F(InputFieldTest, TheCaretBlinksWhileFocused) {
    field->caretBlinkRate = 1;  // shown half a second, hidden half a second
    EXPECT_FALSE(field->CaretVisible());
    Tap(&field->object());
    EXPECT_TRUE(field->CaretVisible());
    // 0.6 falls in the hidden half from 0.5 to 1. Another 0.5 makes 1.1, inside the next shown
    // half.
    StepSeconds(0.6);
    EXPECT_FALSE(field->CaretVisible());
    StepSeconds(0.5);
    EXPECT_TRUE(field->CaretVisible());
}

// A 400 x 400 view over a 400 x 1000 column, top edge shown.
class MovementTest : public EntryControlsTest {
protected:
    // The column has no rows or graphics, so a press lands on the view's own image. It can travel
    // 1000 - 400 = 600.
    MovementTest() {
        scroll = MakeImage(root(), "View", {0, 0}, {400, 400})->object().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->content = content =
            MakeRect(&scroll->object(), "Content", {0, 0}, {0, 1000}, {0.5f, 1});
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        Step();
    }
    ScrollRect* scroll;
    RectTransform* content;
};

TEST_F(MovementTest, AnElasticViewIsPulledPastItsEdgeWithResistanceAndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Press({540, 900});
    MoveTo({540, 1200});  // 300 down, past the top edge
    // Content dragged down from the top has a negative position, so the sign is turned to give the
    // distance pulled.
    float pulled = -content->anchoredPosition.y;
    EXPECT_GT(pulled, 20);
    EXPECT_LT(pulled, 300);
    Release({540, 1200});
    StepSeconds(0.5);
    // The tolerance is wide because the spring closes in on the edge gradually.
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);

    // Clamped (the default) never lets it past.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Press({540, 900});
    MoveTo({540, 1200});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    Release({540, 1200});
}

TEST_F(MovementTest, WithInertiaAReleasedDragCoastsAndSlowsToAStop) {
    // Throws the content upwards from the top and returns how far it moves in the three seconds
    // after release. The drag covers 20 and the coast about 300, well inside the travel of 600, so
    // the end of the column does not cut the throw short.
    auto fling = [&] {
        content->anchoredPosition.y = 0;
        Press({540, 1100});
        MoveTo({540, 1090});
        MoveTo({540, 1080});  // 10 pixels a frame: 600 a second
        Release({540, 1080});
        float atRelease = content->anchoredPosition.y;
        StepSeconds(3);
        return content->anchoredPosition.y - atRelease;
    };
    EXPECT_EQ(fling(), 0);  // no inertia: it stops where it was let go
    scroll->inertia = true;
    float coasted = fling();
    // 600 a second, slowing to 0.135 of its speed each second: about 600 / ln(1 / 0.135).
    EXPECT_GT(coasted, 200);
    EXPECT_LT(coasted, 400);
    float y = content->anchoredPosition.y;
    StepSeconds(1);
    // Exact equality holds only if the coast is really ended; a speed that merely kept shrinking
    // would still shift the content a little.
    EXPECT_EQ(content->anchoredPosition.y, y);  // come to rest

    // Held still before letting go: no throw.
    content->anchoredPosition.y = 0;
    Press({540, 1100});
    MoveTo({540, 1090});
    MoveTo({540, 1080});
    // The pause lets the speed gathered by the two moves die away before the release.
    StepSeconds(0.2);
    Release({540, 1080});
    y = content->anchoredPosition.y;
    StepSeconds(1);
    EXPECT_EQ(content->anchoredPosition.y, y);
}

TEST_F(EntryControlsTest, AFadingToggleFadesItsMarkInsteadOfSwitchingIt) {
    Image* box = MakeImage(root(), "Toggle", {0, 0}, {100, 100});
    auto* t = box->object().AddComponent<Toggle>();
    Image* mark = MakeImage(&box->object(), "Mark", {0, 0}, {60, 60});
    t->graphic = mark;
    t->toggleTransition = Toggle::ToggleTransition::Fade;
    t->fadeDuration = 0.2f;
    Step();
    EXPECT_FALSE(mark->shown());
    t->SetIsOn(true);
    StepSeconds(0.1);
    EXPECT_TRUE(mark->shown());
    // Half of the 0.2 second fade has passed, so alpha is near 0.5, and the window leaves room for
    // a frame more or less.
    EXPECT_GT(mark->tint().a, 0.3f);
    EXPECT_LT(mark->tint().a, 0.8f);
    // 0.3 seconds in total, past the end of the fade, so alpha must be exactly 1.
    StepSeconds(0.2);
    EXPECT_EQ(mark->tint().a, 1);
    t->SetIsOn(false);
    Step();
    // The mark has to stay drawn until the fade is over, so isOn and shown differ for a while.
    EXPECT_TRUE(mark->shown());  // still fading out
    StepSeconds(0.3);
    EXPECT_FALSE(mark->shown());
}

}  // namespace
}  // namespace jam
