#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bot/Autoplay.h"
#include "game/flow/GameManager.h"
#include "game/flow/TimeManager.h"
#include "game/flow/Timer.h"
#include "game/goods/DragObject.h"
#include "harness/GameTest.h"
#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "meta/progress/Progress.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/SceneNames.h"

namespace jam {
namespace {

using test::MakeButton;
using test::MakeCanvas;
using test::MakeRect;

// On a menu, Autoplay taps the button that carries play on: the best-ranked one that a player
// could press, and of two that rank the same, the one first in the screen's tree.
class AutoplayTest : public test::EngineTest {
protected:
    AutoplayTest() : canvas(MakeCanvas()) {}
    Button* Add(Object* parent, const std::string& name, float y) {
        Button* b = MakeButton(parent, name, {0, y}, {200, 80});
        b->onClick.Add([this, name] { clicked.push_back(name); });
        return b;
    }
    Canvas* canvas;
    std::vector<std::string> clicked;
};

TEST_F(AutoplayTest, TapsTheBestButtonAPlayerCouldPress) {
    Object* root = &canvas->object();
    Object* first = &MakeRect(root, "First", {0, 0}, {1080, 1920})->object();
    Object* second = &MakeRect(root, "Second", {0, 0}, {1080, 1920})->object();
    Object* third = &MakeRect(root, "Third", {0, 0}, {1080, 1920})->object();
    // Made in another order than the tree's: neither the first nor the last made is tapped.
    Add(second, "PlaySecond", 600);
    Add(first, "PlayFirst", 400);
    Add(third, "PlayThird", 800);
    // Better ranks that no player could press right now.
    Object* hidden = &MakeRect(root, "Hidden", {0, 0}, {1080, 1920})->object();
    Add(hidden, "NextHidden", 200);
    hidden->SetActive(false);
    Add(root, "NextOff", 0)->SetEnabled(false);
    Add(root, "NextLocked", -200)->interactable = false;
    Add(root, "Unranked", -400);

    game::Autoplay* autoplay = game::Autoplay::Install();
    StepSeconds(1.5);
    EXPECT_TRUE(log_.HasLine("Autoplay taps PlayFirst")) << log_.Joined();
    EXPECT_EQ(clicked, std::vector<std::string>{"PlayFirst"});

    // A better rank shows up: it wins from the next tap on.
    hidden->SetActive(true);
    StepSeconds(1.5);
    EXPECT_EQ(autoplay->taps, 2);
    EXPECT_EQ(clicked, (std::vector<std::string>{"PlayFirst", "NextHidden"}));
}

// A lost level waits for its fail screen: Autoplay retries it instead of leaving the bot on a
// board that takes no more moves.
class AutoplayGameTest : public test::GameTest {};

TEST_F(AutoplayGameTest, RetriesALevelLostOnTime) {
    meta::Progress::OpenLevel(10);  // a car-only level with a countdown
    Prefs::SetInt("HelpShown0", 1);
    Open(shell::SceneNames::Gameplay, 2);
    game::Autoplay::Install();
    using game::flow::Managers::GameManager;
    auto* tm = game::flow::TimeManager::Instance.get();
    ASSERT_TRUE(tm && tm->timer && GameManager::Instance);
    // The bot makes its first move, which starts the countdown; then the clock runs out.
    for (double t = 0; t < 20 && tm->timer->isTimedOut(); t += kDt) Step();
    ASSERT_FALSE(tm->timer->isTimedOut());
    tm->timer->timer = 0.5f;
    StepSeconds(2);
    ASSERT_TRUE(GameManager::Instance->isAnyFailScreenActive());
    log_.Clear();
    StepSeconds(6);
    EXPECT_TRUE(log_.HasLine("Autoplay taps Retry")) << log_.Joined();
}

// A dialogue that comes up while the bot drags a good: Autoplay lifts the bot's finger before it
// taps the dialogue's button, so no good is left held for ever.
TEST_F(AutoplayGameTest, AGoodHeldWhenADialogueComesUpIsLetGo) {
    Prefs::SetInt("HelpShown0", 1);
    Open(shell::SceneNames::Gameplay, 2);
    game::Autoplay::Install();
    using Phase = game::goods::DragObject::Phase;
    auto held = [] {
        for (auto* d : Object::FindComponents<game::goods::DragObject>())
            if (d->phase() == Phase::Dragged) return true;
        return false;
    };
    for (double t = 0; t < 20 && !held(); t += kDt) Step();
    ASSERT_TRUE(held());
    // The back key, mid-drag: "Back to the menu?" comes up, Autoplay taps KEEP PLAYING.
    GetInput().PushKey(Key::Escape, true);
    Step();
    GetInput().PushKey(Key::Escape, false);
    Step();
    ASSERT_TRUE(Shown("ExitDialogue"));
    StepSeconds(3);
    EXPECT_FALSE(Shown("ExitDialogue"));
    bool stuck = true;  // a good held through the whole second: none let go
    for (double t = 0; t < 1 && stuck; t += kDt) {
        Step();
        stuck = held();
    }
    EXPECT_FALSE(stuck);
}

// The pause screen, pressed up mid-level by a second finger, and its "Leave level?" are the
// player's own: each stays for a while (a pause and resume of the player's own, or a restart,
// comes first), then Autoplay taps KEEP PLAYING, then RESUME, and the level bot plays on.
TEST_F(AutoplayGameTest, APausedLevelIsResumedAfterAWhile) {
    Prefs::SetInt("HelpShown0", 1);
    Open(shell::SceneNames::Gameplay, 2);
    game::Autoplay* autoplay = game::Autoplay::Install();
    StepSeconds(2);
    Tap(ScreenCenter(Object::Find("PauseButton")), 2);
    StepSeconds(0.5);
    Tap(ScreenCenter(At("GamePauseScreen/Leave")), 2);
    StepSeconds(0.5);
    ASSERT_TRUE(Shown("LeaveConfirmationScreen"));
    StepSeconds(autoplay->resumeAfterSeconds - 1);
    EXPECT_TRUE(Shown("LeaveConfirmationScreen"));
    StepSeconds(3);
    EXPECT_FALSE(Shown("LeaveConfirmationScreen"));
    EXPECT_TRUE(log_.HasLine("Autoplay taps KeepPlaying")) << log_.Joined();
    ASSERT_TRUE(Shown("GamePauseScreen"));
    log_.Clear();
    StepSeconds(autoplay->resumeAfterSeconds + 1);
    EXPECT_FALSE(Shown("GamePauseScreen"));
    EXPECT_TRUE(log_.HasLine("Autoplay taps Resume")) << log_.Joined();
    // Play goes on: the bot takes a good in hand again.
    using Phase = game::goods::DragObject::Phase;
    bool moved = false;
    for (double t = 0; t < 10 && !moved; t += kDt) {
        Step();
        for (auto* d : Object::FindComponents<game::goods::DragObject>())
            moved = moved || d->phase() == Phase::Dragged;
    }
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace jam
