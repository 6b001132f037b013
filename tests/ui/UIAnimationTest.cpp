/*
 * Plays show, hide, click and loop animations on small views and buttons frame by frame, and
 * checks the events, active flags, alpha and scale they leave behind. The fixture builds a canvas,
 * and its helper makes a view whose event callbacks bump counters held in the fixture. A test sets
 * the animation options, calls Show, Hide or a group action, lets a little more than the
 * animation's time pass, then compares the counters and the object's state. The last two tests
 * need no canvas and cover the screen fade and the pulsing scale.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/Decorations.h"
#include "ui/UIFade.h"
#include "ui/UIViewAnimationEvents.h"

using jam::ui::AnimationEffect;
using jam::ui::AnimationMethod;
using jam::ui::ScaleUpDown;
using jam::ui::UIFade;
using jam::ui::UIViewAnimationEvents;
using jam::ui::UIViewAnimationEventsManager;
using jam::ui::UIViewAnimationEventsTransitionManager;

namespace {

using jam::Object;
using jam::test::EngineTest;

class UIAnimationTest : public EngineTest {
protected:
    UIAnimationTest() : canvas(&jam::test::MakeCanvas()->object()) {}
    // An inactive view with a canvas group, a show fading in from 0 with a scale punch, and a
    // hide that scales it away.
    UIViewAnimationEvents* MakeView(bool active = false) {
        engine().BeginBuild();  // as a template would: hooks run once the view is set up
        auto* rt = jam::test::MakeRect(canvas, "View", {0, 0}, {400, 300});
        Object* o = &rt->object();
        // The resting alpha is 0.8 rather than 1, so a test can tell a return to the view's own
        // alpha from a fade to full opacity.
        o->AddComponent<jam::CanvasGroup>()->alpha = 0.8f;
        o->SetActive(active);
        auto* v = o->AddComponent<UIViewAnimationEvents>();
        v->OnShow.Scale.enabled = true;
        v->OnShow.Scale.ScaleEffect = AnimationEffect::Punch;
        v->OnShow.Scale.Scale = {0.2f, 0.2f, 0};
        v->OnShow.Fade.enabled = true;
        // With From, the given alpha is the start and the group's own alpha the end: the show runs
        // from 0 up to 0.8.
        v->OnShow.Fade.Method = AnimationMethod::From;
        v->OnShow.Fade.Alpha = 0;
        v->OnShow.Time = 0.5f;
        // The callbacks write to the fixture, so two views made in one test add to the same
        // counters.
        v->OnShow.OnStartEvent.Event.Add([this] { ++showStarts; });
        v->OnShow.OnCompleteEvent.Event.Add([this] { ++showEnds; });
        v->OnHide.Scale.enabled = true;
        v->OnHide.Scale.Scale = {0, 0, 1};
        v->OnHide.Time = 0.3f;
        v->OnHide.OnCompleteEvent.Event.Add([this] { ++hideEnds; });
        engine().EndBuild();
        return v;
    }
    Object* canvas;
    int showStarts = 0, showEnds = 0, hideEnds = 0;
};

TEST_F(UIAnimationTest, ShowingAnInactiveViewPlaysItsShowOnceAndFadesUpFromZero) {
    auto* v = MakeView();
    Step();
    v->Show();
    EXPECT_TRUE(v->Shown);
    EXPECT_TRUE(v->object().activeSelf());
    Step();
    auto* group = v->GetComponent<jam::CanvasGroup>();
    // Already faded down after a frame: the show begins near 0, not at the resting 0.8.
    EXPECT_LT(group->alpha, 0.5f);
    EXPECT_EQ(showStarts, 1);
    v->Show();  // already shown: nothing
    StepSeconds(0.6);
    EXPECT_EQ(showStarts, 1);
    EXPECT_EQ(showEnds, 1);
    EXPECT_NEAR(group->alpha, 0.8f, 1e-4f);
    EXPECT_NEAR(v->object().transform.localScale.x, 1.f, 1e-4f);
}

TEST_F(UIAnimationTest, ShowingAnInactiveViewRunsItsShowEventsOnce) {
    auto* v = MakeView();
    // No frame is stepped after Show() below, so the start and complete events must both have run
    // inside that call.
    v->OnShow.Scale.enabled = v->OnShow.Fade.enabled = false;  // events run at once
    Step();
    v->Show();
    EXPECT_EQ(showStarts, 1);
    EXPECT_EQ(showEnds, 1);
}

TEST_F(UIAnimationTest, HideEndsInactiveAndCanBeShownAgain) {
    auto* v = MakeView(true);
    // The view is built active, so its show plays without a call and ends here, after 0.5 s. That
    // is the first of the two show ends counted at the bottom of the test.
    StepSeconds(0.6);
    v->Hide();
    // A second Hide() during the hide must not start another one; the end event is still counted
    // once.
    v->Hide();
    EXPECT_TRUE(v->DidHide);
    StepSeconds(0.4);
    EXPECT_EQ(hideEnds, 1);
    EXPECT_FALSE(v->object().activeSelf());
    EXPECT_FALSE(v->Shown);
    EXPECT_NEAR(v->object().transform.localScale.x, 1.f, 1e-4f);  // initial values restored
    v->Show();
    StepSeconds(0.6);
    EXPECT_EQ(showEnds, 2);
}

// A click while the button hides leaves the hide to end, so the button can be shown again;
// a switched-off click animation plays nothing; the loop after a click runs with its events.
TEST_F(UIAnimationTest, AButtonsClickNeitherLocksItsHideNorPlaysWhenOffAndItsLoopKeepsItsEvents) {
    engine().BeginBuild();
    jam::Button* button = jam::test::MakeButton(canvas, "Button", {0, 0}, {300, 150});
    auto* v = button->object().AddComponent<jam::ui::UIButtonAnimationEvents>();
    v->OnShow.enabled = false;
    v->OnHide.Scale.enabled = true;
    v->OnHide.Scale.Scale = {0, 0, 1};
    v->OnHide.Time = 0.3f;
    v->OnClick.Scale.enabled = true;
    v->OnClick.Scale.ScaleEffect = AnimationEffect::Punch;
    v->OnClick.Scale.Scale = {0.3f, 0.3f, 0};
    v->OnClick.Time = 0.2f;
    int clickStarts = 0, loopStarts = 0;
    v->OnClick.OnStartEvent.Event.Add([&] { ++clickStarts; });
    v->Loop.Scale.enabled = true;
    v->Loop.Scale.Scale = {1.05f, 1.05f, 1};
    v->Loop.Time = 0.5f;
    v->Loop.OnStartEvent.Event.Add([&] { ++loopStarts; });
    engine().EndBuild();
    Step();
    // The loop may already have started before the click, so the test counts from here instead of
    // from zero.
    const int loopsBefore = loopStarts;
    Tap(&button->object());
    // Long enough for the 0.2 s click to end and the loop to start again after it.
    StepSeconds(0.4);
    EXPECT_EQ(clickStarts, 1);
    EXPECT_EQ(loopStarts, loopsBefore + 1);  // the loop after the click, with its events

    v->Hide();
    Tap(&button->object());  // a click that lands while it hides
    StepSeconds(0.5);
    EXPECT_EQ(clickStarts, 1);
    EXPECT_FALSE(button->object().activeSelf());
    v->Show();
    Step();
    EXPECT_TRUE(button->object().activeSelf());

    // Switched off after the build and after earlier clicks, so the flag has to be looked at when
    // a click comes in. The scale effect inside it stays enabled and must not play by itself.
    v->OnClick.enabled = false;
    StepSeconds(0.2);
    Tap(&button->object());
    StepSeconds(0.3);
    EXPECT_EQ(clickStarts, 1);
}

TEST_F(UIAnimationTest, HideWithoutAnAnimationDeactivatesAtOnce) {
    auto* v = MakeView(true);
    // The hide's scale is still enabled; the outer switch alone decides, and the view goes
    // inactive within Hide() with no frame stepped.
    v->OnHide.enabled = false;
    Step();
    v->Hide();
    EXPECT_TRUE(log_.HasLine("No Animation Enabled"));
    EXPECT_FALSE(v->object().activeSelf());
}

TEST_F(UIAnimationTest, AnAnimationIgnoringTheTimeScaleRunsAtNormalSpeed) {
    auto* v = MakeView();
    v->OnShow.IgnoreTimeScale = true;
    Step();
    // At this scale 0.6 s would count as 0.006 s, far short of the show's 0.5 s, so the end event
    // can come in time only if the scale is ignored.
    jam::Time::SetTimeScale(0.01f);
    v->Show();
    StepSeconds(0.6);
    EXPECT_EQ(showEnds, 1);
    // The scale is set through a static call, not on the view, so the test puts it back. A failed
    // EXPECT does not leave the test, so this line still runs.
    jam::Time::SetTimeScale(1);
}

TEST_F(UIAnimationTest, TheGroupToggleHidesFromTheShownState) {
    auto* a = MakeView();
    auto* b = MakeView();
    auto* group = canvas->AddComponent<UIViewAnimationEventsManager>();
    group->Events = {a, b};
    Step();
    // Both views start inactive, so the first toggle shows them and the second hides them.
    group->ToggleHideShow();
    StepSeconds(0.6);
    EXPECT_TRUE(a->Shown && b->Shown);
    group->ToggleHideShow();
    StepSeconds(0.4);
    EXPECT_FALSE(group->shown);
    EXPECT_FALSE(a->object().activeSelf());
    EXPECT_FALSE(b->object().activeSelf());
}

TEST_F(UIAnimationTest, ForwardWithoutASecondViewHidesTheFirstAndRunsTheShowEventLater) {
    auto* view = MakeView(true);
    Object* first = &jam::test::MakeRect(canvas, "First", {0, 0}, {10, 10})->object();
    view->object().SetParent(first, false);
    auto* m1 = first->AddComponent<UIViewAnimationEventsManager>();
    m1->Events = {view};
    auto* t = canvas->AddComponent<UIViewAnimationEventsTransitionManager>();
    t->View1 = m1;
    // With these durations the hide event is due at 0.4 s and the show event at 0.4 + 0.5 = 0.9 s.
    // The checks fall at 0.45 s and 1.0 s, one after each.
    t->View1HideDuration = 0.4f;
    t->View2ShowDuration = 0.5f;
    int hidden = 0, shown = 0;
    t->ForwardOnHideEvent.Add([&] { ++hidden; });
    t->ForwardOnShowEvent.Add([&] { ++shown; });
    StepSeconds(0.6);
    t->Forward();
    StepSeconds(0.45);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(shown, 0);
    StepSeconds(0.55);
    EXPECT_EQ(shown, 1);
}

TEST_F(EngineTest, ScreenFadeMovesAtItsSpeedAndStaysWithinRange) {
    Object* o = Object::Create("Cover");
    auto* group = o->AddComponent<jam::CanvasGroup>();
    group->alpha = 0;
    auto* fade = o->AddComponent<UIFade>();
    Step();
    fade->FadeIn();
    StepSeconds(0.5);
    // Half a second gives 0.75, a speed of 1.5 per second. Another half would reach 1.5, which is
    // held at exactly 1.
    EXPECT_NEAR(fade->GetAlpha(), 0.75f, 0.03f);
    StepSeconds(0.5);
    EXPECT_EQ(fade->GetAlpha(), 1.f);
    fade->TextIn = false;
    StepSeconds(0.5);
    EXPECT_EQ(fade->GetAlpha(), 1.f);  // both flags off: the alpha stays
    fade->FadeOut();
    StepSeconds(1);
    EXPECT_EQ(fade->GetAlpha(), 0.f);
}

TEST_F(EngineTest, ScaleUpDownSwingsBetweenTheTargetAndTheTargetPlusLength) {
    // A triangle wave of the given length: it peaks at 0.1, is back at 0 at twice that, and on the
    // way up equals its input, as at 0.05.
    EXPECT_NEAR(ScaleUpDown::PingPong(0.1f, 0.1f), 0.1f, 1e-6f);
    EXPECT_NEAR(ScaleUpDown::PingPong(0.2f, 0.1f), 0.f, 1e-6f);
    EXPECT_NEAR(ScaleUpDown::PingPong(0.05f, 0.1f), 0.05f, 1e-6f);
    Object* o = Object::Create("Pulse");
    o->AddComponent<ScaleUpDown>();
    StepSeconds(1);
    // With the default settings, one second lands at the top of the swing, 1 + 0.1.
    EXPECT_NEAR(o->transform.localScale.x, 1.1f, 0.01f);
}

}  // namespace
