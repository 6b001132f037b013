/*
 * Applies styles parsed from JSON text to real controls and checks what changes on them, what
 * stays, and which sounds and components the styles bring along. The fixture makes a control on a
 * shared canvas, attaches an apply component to it and hands that the style directly, so no style
 * database is involved. The result is read back from the control's own properties, from the draw
 * list or from the log. Values set on a control before the style is applied serve as markers: they
 * must survive where the style's matching sync switch is off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/QELTUIStyle.h"
#include "ui/QELTUIStyleApply.h"

namespace {

using jam::Object;
using namespace jam::ui;

class UIStyleControlsTest : public jam::test::EngineTest {
protected:
    UIStyleControlsTest() : canvas(&jam::test::MakeCanvas()->object()) {
        // A short silent clip under the name of the button click sound, so that sources set up by
        // a style have a clip to play.
        jam::GetResources().RegisterClip(
            QELTUtility::kButtonClickClip,
            jam::AudioClip::Create("click", std::vector<float>(441, 0.f)));
    }
    // The control is added to an object that already carries a 600 x 100 image, which gives it an
    // area to be tapped. Parts such as a dropdown's caption are not made here; a test that needs
    // one adds it.
    template <class T>
    T* Make(const std::string& name, jam::Vec2 pos = {0, 0}) {
        return jam::test::MakeImage(canvas, name, pos, {600, 100})->object().AddComponent<T>();
    }
    // The kind selects the list inside the style and the index the entry in it, so both are set
    // before the style is applied. The component is returned so that a test can look at its sound
    // sources or apply another style through it.
    static QELTUIStyleApply* Apply(jam::Component* c, UIComponentType kind,
                                   const QELTUIStyle& style, int index = 0) {
        auto* a = c->object().AddComponent<QELTUIStyleApply>();
        a->Type = kind;
        a->selectedStyleIndex = index;
        a->ApplyUIStyle(style);
        return a;
    }
    // Counts the log lines written for a click sound since the test began. The number is a running
    // total, so the checks in a test go up by one for each expected sound.
    int Clicks() const {
        int n = 0;
        for (const auto& e : log_.entries()) n += e.text == "You have clicked the button!";
        return n;
    }
    Object* canvas;
};

TEST_F(UIStyleControlsTest, TheDefaultDropDownStyleGivesExactlyOptionABC) {
    // Only the name is given, so the options and the value applied below are the defaults of the
    // style itself.
    auto style = QELTUIStyle::FromJsonText(R"({"DropDownStyles": [{"stylename": "Picker"}]})");
    auto* d = Make<jam::Dropdown>("Picker");
    d->captionText = jam::test::MakeRect(&d->object(), "Label", {0, 0}, {500, 90})
                         ->object()
                         .AddComponent<jam::Text>();
    d->AddOptions({"Low", "Medium", "High", "Ultra"});
    // Index 3 fits the four options here but not the three that replace them. The style's value is
    // synced, so the pick goes to 0 and the caption follows it.
    d->SetValueWithoutNotify(3);
    Apply(d, UIComponentType::DropDown, style);
    std::vector<std::string> texts;
    for (const auto& o : d->options) texts.push_back(o.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Option A", "Option B", "Option C"}));
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(d->captionText->text, "Option A");

    // With its value not synced the control keeps its pick, within the new list; the options
    // are replaced even when their switch is off.
    auto keep = QELTUIStyle::FromJsonText(R"({"DropDownStyles": [{"stylename": "Picker",
        "Value_sync": false, "optionsList": ["One", "Two"], "optionsList_sync": false}]})");
    // Index 1 is valid in the old list and in the new list of two, so the pick stays and the
    // caption has to change to the new text, "Two".
    d->SetValueWithoutNotify(1);
    Apply(d, UIComponentType::DropDown, keep);
    // An ASSERT, because the next line reads the second option and must not run on a shorter list.
    ASSERT_EQ(d->options.size(), 2u);
    EXPECT_EQ(d->options[1].text, "Two");
    EXPECT_EQ(d->captionText->text, "Two");
}

TEST_F(UIStyleControlsTest, EachKindTakesItsSyncedPropertiesAndKeepsTheOthers) {
    auto style = QELTUIStyle::FromJsonText(R"({
      "ToggleStyles": [{"stylename": "T", "toggleTransition": "Fade",
                        "colorBlock": {"pressedColor": [0.5, 0.5, 0.5, 1]}}],
      "SliderStyles": [{"stylename": "S", "direction": "TopToBottom", "MinValue": 10,
                        "MaxValue": 20, "value": 15, "WholeNumbers": true,
                        "WholeNumbers_sync": false}],
      "ScrollBarStyles": [{"stylename": "B", "value": 0.6, "Size": 0.5, "NoofSteps": 3}],
      "InputFieldStyles": [{"stylename": "I", "Text": "abcdefgh", "characterLimit": 4,
                            "contentType": "Password", "CaretWidth": 3, "Readonly": true,
                            "CustomCaretColor": true, "CaretColor": "#ff0000",
                            "CaretBlinkRate_sync": false}],
      "ScrollRectFieldStyles": [{"stylename": "R", "Vertical": false,
                                 "movementType": "Elastic", "elasticity": 0.3,
                                 "Inertia": true, "DecelerationRate": 0.5,
                                 "ScrollSensativity_sync": false}]})");
    // A field that cannot be used keeps its default and logs a warning, so a misspelt value in the
    // text above stops the test here instead of showing up as an odd mismatch later.
    for (const auto& e : log_.entries()) ASSERT_NE(e.level, jam::LogLevel::Warning) << e.text;

    auto* t = Make<jam::Toggle>("Toggle");
    Apply(t, UIComponentType::Toggle, style);
    EXPECT_EQ(t->toggleTransition, jam::Toggle::ToggleTransition::Fade);
    EXPECT_EQ(t->colors.pressedColor.r, 0.5f);

    auto* s = Make<jam::Slider>("Slider");
    s->SetValueWithoutNotify(0.5f);
    Apply(s, UIComponentType::Slider, style);
    EXPECT_EQ(s->direction, jam::Slider::Direction::TopToBottom);
    EXPECT_EQ(s->minValue, 10);
    EXPECT_EQ(s->maxValue, 20);
    EXPECT_EQ(s->value(), 15);  // the value lands in the style's range, not the old one
    // The style says true, but its sync switch is off, so the slider's own false stays.
    EXPECT_FALSE(s->wholeNumbers);

    auto* b = Make<jam::Scrollbar>("Bar");
    Apply(b, UIComponentType::ScrollBar, style);
    EXPECT_EQ(b->size(), 0.5f);
    // Three steps lie 1 / (3 - 1) = 0.5 apart. The style's 0.6 is 1.2 steps, which rounds to one
    // step, hence the value below.
    EXPECT_EQ(b->numberOfSteps, 3);
    EXPECT_EQ(b->value(), 0.5f);  // 0.6 on three stops (0, 0.5, 1)

    auto* f = Make<jam::InputField>("Field");
    // Set before applying: the style has this field's sync off, so the 2 must still be there
    // afterwards.
    f->caretBlinkRate = 2;
    Apply(f, UIComponentType::InputField, style);
    EXPECT_EQ(f->text(), "abcd");  // the style's limit applies to the style's text
    EXPECT_EQ(f->contentType, jam::InputField::ContentType::Password);
    EXPECT_EQ(f->caretWidth, 3);
    EXPECT_TRUE(f->readOnly);
    EXPECT_TRUE(f->customCaretColor);
    EXPECT_EQ(f->caretColor.g, 0);
    EXPECT_EQ(f->caretBlinkRate, 2);

    auto* r = Make<jam::ScrollRect>("View");
    r->scrollSensitivity = 4;
    Apply(r, UIComponentType::ScrollRect, style);
    EXPECT_TRUE(r->horizontal);
    EXPECT_FALSE(r->vertical);
    EXPECT_EQ(r->movementType, jam::ScrollRect::MovementType::Elastic);
    EXPECT_EQ(r->elasticity, 0.3f);
    EXPECT_TRUE(r->inertia);
    EXPECT_EQ(r->decelerationRate, 0.5f);
    EXPECT_EQ(r->scrollSensitivity, 4);

    // A style of the wrong kind's list, or an index past the end, leaves the control alone.
    auto* other = Make<jam::Slider>("Other");
    other->maxValue = 3;
    // The style holds one slider entry, at index 0. Index 1 finds none, so the 3 is not replaced
    // by the entry's 20.
    Apply(other, UIComponentType::Slider, style, 1);
    EXPECT_EQ(other->maxValue, 3);
}

// The rectangle style sets the size the control shows, whatever its anchors, and its turn and
// scale, which the canvas draws.
TEST_F(UIStyleControlsTest, ARectangleStyleGivesAStretchedControlItsSizeTurnAndScale) {
    auto style = QELTUIStyle::FromJsonText(R"({"RectTransformStyles": [{"stylename": "R",
        "size": [160, 40], "size_sync": true, "localRotation": [0, 0, 30],
        "localRotation_sync": true, "localScale": [2, 2, 1], "localScale_sync": true}]})");
    jam::Image* parent = jam::test::MakeImage(canvas, "Parent", {0, 0}, {600, 400});
    jam::Image* child = jam::test::MakeImage(&parent->object(), "Child", {0, 0}, {0, 0});
    // Stretched, the child takes its size from the 600 x 400 parent. The style has to allow for
    // that to end up with a rect of exactly 160 x 40.
    child->rectTransform()->Stretch();
    // A colour nothing else here is given, by which the child's draw command is found below.
    child->color = jam::Color::Rgb(0x12ab34);
    Apply(child, UIComponentType::RectTransform, style);
    EXPECT_EQ(child->rectTransform()->rect().w, 160);
    EXPECT_EQ(child->rectTransform()->rect().h, 40);
    const jam::DrawCmd* drawn = nullptr;
    for (const jam::DrawCmd& c : Render().cmds)
        if (c.color == child->color) drawn = &c;
    ASSERT_NE(drawn, nullptr);
    // Pixels per canvas unit, taking the canvas as 1920 units high. The scale of 2 doubles the
    // drawn size but not the rect: 160 x 40 is drawn as 320 x 80 units.
    const float px = static_cast<float>(jam::GetRenderer().screenHeight) / 1920.f;
    EXPECT_NEAR(drawn->size.x, 320 * px, 1);
    EXPECT_NEAR(drawn->size.y, 80 * px, 1);
    // The sign is dropped, so the check covers the amount of the turn and not its direction.
    EXPECT_NEAR(std::fabs(drawn->rotation), 30, 0.01);
}

TEST_F(UIStyleControlsTest, EachControlsStyleSoundPlaysOncePerChange) {
    auto style = QELTUIStyle::FromJsonText(R"({
      "ToggleStyles": [{"stylename": "T", "Sound": {"enabled": true}}],
      "SliderStyles": [{"stylename": "S", "Sound": {"enabled": true}}],
      "DropDownStyles": [{"stylename": "D", "Sound": {"enabled": true}}],
      "InputFieldStyles": [{"stylename": "I", "onEndEdit": {"enabled": true}}],
      "TextStyles": [{"stylename": "X"}]})");
    // Holds the components' hooks back until the styles are on, so the controls start up with
    // their sounds already set.
    engine().BeginBuild();
    // The objects are 100 high and 300 apart, so a tap on one cannot land on its neighbour.
    auto* t = Make<jam::Toggle>("Toggle", {0, 600});
    auto* s = Make<jam::Slider>("Slider", {0, 300});
    auto* d = Make<jam::Dropdown>("Drop", {0, 0});
    auto* f = Make<jam::InputField>("Field", {0, -300});
    auto* x = jam::test::MakeRect(canvas, "Label", {0, -600}, {400, 100})
                  ->object()
                  .AddComponent<jam::Text>();
    Apply(t, UIComponentType::Toggle, style);
    Apply(s, UIComponentType::Slider, style);
    Apply(d, UIComponentType::DropDown, style);
    auto* fa = Apply(f, UIComponentType::InputField, style);
    auto* xa = Apply(x, UIComponentType::Text, style);
    engine().EndBuild();
    Step();
    EXPECT_FALSE(fa->Source1);  // the field's event sound is off; its end-of-edit one is on
    EXPECT_TRUE(fa->Source2);
    EXPECT_FALSE(xa->Source1);

    Tap(&t->object());
    EXPECT_EQ(Clicks(), 1);
    // The notifying setter is used, since the sound hangs on the change event.
    // SetValueWithoutNotify() is what the other tests use to set a value quietly.
    s->SetValue(0.7f);
    s->SetValue(0.7f);  // no change, no sound
    EXPECT_EQ(Clicks(), 2);
    // Index 2 is the last of the default options A, B and C and differs from the current 0, so
    // this is a real change.
    d->SetValue(2);
    EXPECT_EQ(Clicks(), 3);
    f->Type('a');  // typing has no sound in this style
    EXPECT_EQ(Clicks(), 3);
    f->ActivateInputField();
    // Leaving the field ends the edit, which plays the fourth sound from the second source.
    f->DeactivateInputField();
    EXPECT_EQ(Clicks(), 4);
    Tap(&x->object());
    EXPECT_EQ(Clicks(), 4);
}

TEST_F(UIStyleControlsTest, TheAnimatorEffectComesAndGoesWithTheStyleOnEveryControl) {
    // The animator block is the same for both transitions and stays enabled, so the transition
    // alone decides whether the control has an animator. The key is spelled "Animtor" in the style
    // text and has to be written that way.
    auto styleWith = [](const char* transition) {
        return QELTUIStyle::FromJsonText(std::string(R"({"ButtonStyles": [{"stylename": "B",
            "transition": ")") + transition +
                                         R"(", "pressedTrigger": "Squash",
            "Animtor": {"enabled": true, "controller": "Bounce"}}]})");
    };
    std::vector<QELTUIStyleApply*> applies;
    for (int i = 0; i < 2; ++i) {
        // The centres are at -300 and 300 and the buttons 300 wide, so they do not overlap and a
        // press reaches one of them.
        auto* b = jam::test::MakeButton(canvas, "B" + std::to_string(i),
                                        {-300.f + 600.f * static_cast<float>(i), 0}, {300, 150});
        applies.push_back(Apply(b, UIComponentType::Button, styleWith("Animation")));
    }
    Step();
    for (auto* a : applies) {
        auto* anim = a->GetComponent<jam::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->controller, "Bounce");
    }
    // The button fires its states on the animator instead of tinting.
    Press(jam::test::EngineTest::ScreenCenter(&applies[0]->object()));
    EXPECT_EQ(applies[0]->GetComponent<jam::Animator>()->lastTrigger(), "Squash");
    // Checked while the button is still held: a tint of 1 means the pressed colour was not put on
    // the graphic.
    EXPECT_EQ(applies[0]->GetComponent<jam::Button>()->targetGraphic->tint().r, 1);
    Release(jam::test::EngineTest::ScreenCenter(&applies[0]->object()));
    EXPECT_EQ(applies[0]->GetComponent<jam::Animator>()->lastTrigger(), "Normal");

    for (auto* a : applies) a->ApplyUIStyle(styleWith("ColorTint"));
    // A frame passes before the lookup, so that the destroyed animators are gone by then.
    Step();
    for (auto* a : applies) EXPECT_EQ(a->GetComponent<jam::Animator>(), nullptr);
    int destroyed = 0;
    for (const auto& e : log_.entries()) destroyed += e.text == "Destroying Animator";
    // One line for each of the two controls: none is missed and none is destroyed twice.
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
