#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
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

TEST_F(UiBehavioursTest, EnableWhenAllEnableWithAnEmptyListFiresAtOnceAndOtherwiseWaits) {
    Object* target = Object::Create("Target");
    target->SetActive(false);
    auto* now = Object::Create("Now")->AddComponent<EnableWhenAllEnable>();
    now->ToEnable = {Ref<Object>(target)};
    now->SelfDestructAfter = true;
    Step();
    EXPECT_TRUE(target->activeSelf());
    Step();
    EXPECT_EQ(Object::Find("Now"), nullptr);

    Object* gate = Object::Create("Gate");
    gate->SetActive(false);
    Object* second = Object::Create("Second");
    second->SetActive(false);
    auto* waits = Object::Create("Waits")->AddComponent<EnableWhenAllEnable>();
    waits->ToCheck = {Ref<Object>(gate), Ref<Object>()};  // an unset entry is not waited for
    waits->ToEnable = {Ref<Object>(second)};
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
    d->Objects = {Ref<Object>(shown), Ref<Object>()};
    d->Delay = 2;
    d->disableSelf = true;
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
    host->SetActive(false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    host->SetActive(true);
    EXPECT_TRUE(b->activeSelf());

    // Its targets destroyed (as a scene change does): switching it touches nothing that is gone
    // (the sanitizer build catches a use of a destroyed object here).
    Object::Destroy(a);
    Object::Destroy(b);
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
    Step();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    toggle->SetIsOn(true);
    Step();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

TEST_F(UiBehavioursTest, ASliderLabelWritesItsNumberTheSameInEveryLocale) {
    EXPECT_EQ(SliderValueText::NumberText(0.5f), "0.5");
    EXPECT_EQ(SliderValueText::NumberText(3.f), "3");
    EXPECT_EQ(SliderValueText::NumberText(-2.25f), "-2.25");
    EXPECT_EQ(SliderValueText::NumberText(1234567.f), "1234567");

    auto* canvas = &jam::test::MakeCanvas()->object();
    auto* slider =
        jam::test::MakeRect(canvas, "S", {0, 0}, {300, 40})->object().AddComponent<jam::Slider>();
    slider->maxValue = 10;
    slider->SetValue(7.5f);
    Object* label = &jam::test::MakeRect(canvas, "L", {0, 100}, {300, 40})->object();
    label->SetActive(false);
    auto* text = label->AddComponent<jam::Text>();
    auto* svt = label->AddComponent<SliderValueText>();
    svt->Prefix = "Volume ";
    svt->Postfix = " dB";
    svt->SliderValue = Ref<jam::Slider>(slider);
    label->SetActive(true);
    EXPECT_EQ(text->text, "Volume 7.5 dB");
}

}  // namespace
