/*
 * Runs the UI behaviours inside a live test scene and checks what they do to other objects:
 * activation, label text, animator flags and image colours. The tests add a component first and
 * fill its public fields afterwards, so a behaviour has to pick its settings up later, on a step
 * or an activation. Time moves only through Step and StepSeconds, which makes the order of wiring,
 * stepping and checking part of each timing case. CommaLocale changes process-wide state for the
 * slider label test and puts it back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/UiBehaviours.h"

namespace {

using jam::Object;
using jam::Ref;
using namespace jam::ui;

class UiBehavioursTest : public jam::test::EngineTest {};

// Covers both ends of the waiting rule: with nothing in ToCheck the first step already switches
// the target on, while a listed inactive gate holds the second target back.
TEST_F(UiBehavioursTest, EnableWhenAllEnableWithAnEmptyListFiresAtOnceAndOtherwiseWaits) {
    Object* target = Object::Create("Target");
    target->SetActive(false);
    auto* now = Object::Create("Now")->AddComponent<EnableWhenAllEnable>();
    now->ToEnable = {Ref<Object>(target)};
    now->SelfDestructAfter = true;
    Step();
    EXPECT_TRUE(target->activeSelf());
    // Removal of the host is looked for one step after the firing, so the target's activation and
    // the self-destruction are checked separately.
    Step();
    EXPECT_EQ(Object::Find("Now"), nullptr);

    Object* gate = Object::Create("Gate");
    gate->SetActive(false);
    Object* second = Object::Create("Second");
    second->SetActive(false);
    auto* waits = Object::Create("Waits")->AddComponent<EnableWhenAllEnable>();
    waits->ToCheck = {Ref<Object>(gate), Ref<Object>()};  // an unset entry is not waited for
    waits->ToEnable = {Ref<Object>(second)};
    // Several steps rather than one, to show that the wait lasts as long as the gate is inactive
    // and does not run out by itself.
    Step(3);
    EXPECT_FALSE(second->activeSelf());
    gate->SetActive(true);
    Step();
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(UiBehavioursTest, EnableAfterDelayWaitsItsSecondsThenCanSwitchItselfOff) {
    Object* shown = Object::Create("Shown");
    shown->SetActive(false);
    Object* self = Object::Create("Self");
    auto* d = self->AddComponent<EnableAfterDelay>();
    // The unset second entry checks that a gap in the list neither stops the first entry from
    // being shown nor breaks the self switch-off that follows.
    d->Objects = {Ref<Object>(shown), Ref<Object>()};
    d->Delay = 2;
    d->disableSelf = true;
    // The two steps bracket the 2 second delay: 1.9 s is just short of it, and 1.9 + 0.2 = 2.1 s
    // is just past it.
    StepSeconds(1.9);
    EXPECT_FALSE(shown->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(self->activeSelf());
}

TEST_F(UiBehavioursTest, ActivationBehavioursSwitchTheirListsAndSkipDestroyedEntries) {
    Object* a = Object::Create("A");
    Object* b = Object::Create("B");
    b->SetActive(false);
    Object* host = Object::Create("Host");
    host->AddComponent<EnableOnDisable>()->ToDisable = {Ref<Object>(a)};
    host->AddComponent<EnableOnEnable>()->ToEnable = {Ref<Object>(b)};
    Step();
    // One switch-off exercises both components: a must go inactive at once, with no step between,
    // and b must stay inactive because its component reacts to the host being enabled, not
    // disabled.
    host->SetActive(false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The list was filled after the component was added to an active host, so this off-and-on
    // cycle is what gives EnableOnEnable an activation with b already in its list.
    host->SetActive(true);
    EXPECT_TRUE(b->activeSelf());

    // Its targets destroyed (as a scene change does): switching it touches nothing that is gone
    // (the sanitizer build catches a use of a destroyed object here).
    Object::Destroy(a);
    Object::Destroy(b);
    // The step lets the destruction take effect before the host is switched, so both components
    // then hold references to objects that are gone.
    Step();
    host->SetActive(false);
    host->SetActive(true);
    Step();
    EXPECT_EQ(Object::Find("A"), nullptr);
    EXPECT_TRUE(host->activeSelf());
}

TEST_F(UiBehavioursTest, AToggleShowsOneObjectWhileOnAndTheOtherWhileOff) {
    auto* canvas = &jam::test::MakeCanvas()->object();
    auto* toggle =
        jam::test::MakeRect(canvas, "T", {0, 0}, {100, 100})->object().AddComponent<jam::Toggle>();
    Object* on = Object::Create("On");
    Object* off = Object::Create("Off");
    auto* h = toggle->object().AddComponent<TogleHandler>();
    h->OnOn = Ref<Object>(on);
    h->OnOff = Ref<Object>(off);
    // The toggle is never set before this step, so the handler must apply the initial off state by
    // itself and not only react to a later change.
    Step();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    toggle->SetIsOn(true);
    Step();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

// A locale that writes 3.5 as "3,5" and groups thousands with dots, made the process's own for
// both C and C++ formatting while it lives: the C one is built into the test's folder
// (localedef, with the charmaps of the "locales" package).
class CommaLocale {
public:
    // Builds the locale and installs it for C and C++ in turn. Failure to build or load the C one
    // only leaves ok() false, so the caller must check it before relying on comma output.
    explicit CommaLocale(const std::string& dir) {
        std::ofstream(dir + "/comma.src") << "LC_NUMERIC\n"
                                             "decimal_point \"<U002C>\"\n"
                                             "thousands_sep \"<U002E>\"\n"
                                             "grouping 3;3\n"
                                             "END LC_NUMERIC\n";
        // localedef warns of the categories left out (and exits 1 for it) but writes the rest.
        const std::string make = "localedef -c -i '" + dir + "/comma.src' -f UTF-8 '" + dir +
                                 "/xx_COMMA.UTF-8' >/dev/null 2>&1";
        (void)std::system(make.c_str());
        // glibc looks here for compiled locales, so the variable has to be set before setlocale
        // asks for the name.
        setenv("LOCPATH", dir.c_str(), 1);
        ok_ = std::setlocale(LC_NUMERIC, "xx_COMMA.UTF-8") != nullptr;
        // The locale object takes ownership of the Punct facet, so nothing here deletes it. A
        // locale combined from a facet has no name, and making an unnamed one global leaves the C
        // locale chosen above in place.
        std::locale::global(std::locale(std::locale::classic(), new Punct));
    }
    // Runs even when an ASSERT leaves the test early, so later tests in the process format numbers
    // with a point again.
    ~CommaLocale() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    bool ok() const { return ok_; }

private:
    // The same for C++ streams (whose named locales want every category).
    struct Punct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The string holds one character of value 3, and the last group size repeats: 1234567
        // comes out as 1.234.567.
        std::string do_grouping() const override { return "\3"; }
    };
    bool ok_ = false;
};

TEST_F(UiBehavioursTest, ASliderLabelWritesItsNumberTheSameInEveryLocale) {
    CommaLocale comma(dir_.path());
    // ASSERT rather than EXPECT: without the locale the checks below would pass or fail for
    // reasons unrelated to the label.
    ASSERT_TRUE(comma.ok()) << "no comma locale (scripts/install-deps.sh installs \"locales\")";
    // The locale is in force: C and C++ formatting both write a comma.
    char c[16];
    std::snprintf(c, sizeof c, "%.1f", 3.5);
    ASSERT_STREQ(c, "3,5");
    std::ostringstream cpp;
    // A default-constructed std::locale is a copy of the current global one, so this stream shows
    // what CommaLocale installed.
    cpp.imbue(std::locale());
    cpp << 3.5;
    ASSERT_EQ(cpp.str(), "3,5");

    EXPECT_EQ(SliderValueText::NumberText(0.5f), "0.5");
    EXPECT_EQ(SliderValueText::NumberText(3.f), "3");
    EXPECT_EQ(SliderValueText::NumberText(-2.25f), "-2.25");
    // Catches two faults at once: grouping would give 1.234.567, and the default six significant
    // digits would give 1.23457e+06. The value is below 2^24, so a float holds it exactly.
    EXPECT_EQ(SliderValueText::NumberText(1234567.f), "1234567");

    auto* canvas = &jam::test::MakeCanvas()->object();
    auto* slider =
        jam::test::MakeRect(canvas, "S", {0, 0}, {300, 40})->object().AddComponent<jam::Slider>();
    slider->maxValue = 10;
    slider->SetValue(7.5f);
    Object* label = &jam::test::MakeRect(canvas, "L", {0, 100}, {300, 40})->object();
    // The label is kept inactive while its fields are set, so that switching it on is the moment
    // it sees the prefix, postfix and slider together. The text is then expected without a step.
    label->SetActive(false);
    auto* text = label->AddComponent<jam::Text>();
    auto* svt = label->AddComponent<SliderValueText>();
    svt->Prefix = "Volume ";
    svt->Postfix = " dB";
    svt->SliderValue = Ref<jam::Slider>(slider);
    label->SetActive(true);
    EXPECT_EQ(text->text, "Volume 7.5 dB");
}

TEST_F(UiBehavioursTest, SetStateSetsItsFlagAfterTheDelayAndFlipsItBackOnlyWithADuration) {
    auto* anim = Object::Create("Anim")->AddComponent<jam::Animator>();
    auto* once = Object::Create("Once")->AddComponent<SetState>();
    once->Anim = Ref<jam::Animator>(anim);
    once->boolStateName = "Once";
    // A negative duration means the flag stays set; the last checks still find it true more than
    // ten seconds later.
    once->Duration = -1;
    once->Delay = 0.5f;
    auto* flips = Object::Create("Flips")->AddComponent<SetState>();
    flips->Anim = Ref<jam::Animator>(anim);
    flips->Duration = 2;  // "LookLeft", true
    // The checks fall at 0.3, 0.7, 1.9, 2.1 and 12.1 s. Once must turn true between the first two
    // (delay 0.5), and LookLeft must turn false between 1.9 and 2.1 (duration 2).
    StepSeconds(0.3);
    EXPECT_FALSE(anim->GetBool("Once"));
    EXPECT_TRUE(anim->GetBool("LookLeft"));
    StepSeconds(0.4);
    EXPECT_TRUE(anim->GetBool("Once"));
    StepSeconds(1.2);
    EXPECT_TRUE(anim->GetBool("LookLeft"));
    StepSeconds(0.2);
    EXPECT_FALSE(anim->GetBool("LookLeft"));
    StepSeconds(10);
    EXPECT_TRUE(anim->GetBool("Once"));
    EXPECT_FALSE(anim->GetBool("LookLeft"));
}

TEST_F(UiBehavioursTest, ColorPickPaintsTheWallWithTheClickedSwatchAndSkipsChildrenWithoutOne) {
    auto* canvas = &jam::test::MakeCanvas()->object();
    Object* palette = &jam::test::MakeRect(canvas, "Palette", {0, 0}, {900, 200})->object();
    // This child takes index 0, so Red is 1 and Blue is 2. The log lines below show that skipped
    // children still count in the numbering.
    jam::test::MakeRect(palette, "Label", {-300, 0}, {100, 100});  // no button, no image
    jam::Button* red = jam::test::MakeButton(palette, "Red", {0, 0}, {150, 150});
    red->GetComponent<jam::Image>()->color = jam::Color(1, 0, 0, 1);
    jam::Button* blue = jam::test::MakeButton(palette, "Blue", {300, 0}, {150, 150});
    blue->GetComponent<jam::Image>()->color = jam::Color(0, 0, 1, 1);
    auto* wall = jam::test::MakeImage(canvas, "Wall", {0, 500}, {300, 300});
    wall->raycastTarget = false;
    auto* name = jam::test::MakeRect(canvas, "Name", {0, 800}, {300, 80})
                     ->object()
                     .AddComponent<jam::Text>();
    auto* pick = palette->AddComponent<ColorPick>();
    pick->Wall = Ref<jam::Image>(wall);
    pick->Name = Ref<jam::Text>(name);
    Step();
    EXPECT_FALSE(log_.HasLine("Index i 0"));
    EXPECT_TRUE(log_.HasLine("Index i 1"));
    Tap(&blue->object());
    EXPECT_TRUE(log_.HasLine("Color Selected Index 2"));
    EXPECT_EQ(wall->color.b, 1);
    EXPECT_EQ(name->text, "Blue");
    Tap(&red->object());
    EXPECT_EQ(wall->color.r, 1);
    // Blue must drop back to 0, which proves that the swatch colour replaces the wall's colour and
    // is not added to it.
    EXPECT_EQ(wall->color.b, 0);
    EXPECT_EQ(name->text, "Red");
}

}  // namespace
