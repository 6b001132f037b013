/*
 * Tests the smaller parts of the level flow one at a time: the static event lists, help screens,
 * the stepwise tutorial, the progress bar, the older-style screens handler and the settings
 * parser. Event and settings tests need no scene; the others build just the objects they use and
 * move time on with Step and StepSeconds. Timed checks come in pairs, one shortly before the
 * expected moment and one shortly after. The event lists, the prefs and the time scale are reached
 * through static calls, so tests remove their handlers and put the time scale back.
 */
#include <atomic>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/flow/EventManager.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GameplayScreensHandler.h"
#include "game/flow/LevelProgressBar.h"
#include "game/flow/QELTGameplaySettings.h"
#include "game/flow/TutorialManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using jam::game::flow::EventManager;
using jam::game::flow::GameplayScreensHandler;
using jam::game::flow::HelpManager;
using jam::game::flow::LevelProgressBar;
using jam::game::flow::QELTGameplaySettings;
using jam::game::flow::TutorialHelp;
using jam::game::flow::TutorialManager;
using jam::game::flow::vSyncCountType;

namespace jam::test {
namespace {

// A handler that adds another during a raise must not make the new one run in that same raise. The
// first raise gives a = 1 and b = 0, the second a = 2 and b = 1, and the third, after both are
// removed, leaves a at 2.
TEST(EventManagerTest, HandlersChangedWhileTheEventRunsApplyFromTheNextRaise) {
    int a = 0, b = 0;
    EventManager::HandlerId idB = 0;
    const auto idA = EventManager::AddOnGameWin([&] {
        ++a;
        // The guard adds the second handler only once; without it each raise would add one more
        // and the final count could not be zero. It relies on real ids being nonzero.
        if (!idB) idB = EventManager::AddOnGameWin([&] { ++b; });
    });
    EventManager::InvokeOnGameWin();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EventManager::InvokeOnGameWin();
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(EventManager::RemoveOnGameWin(idA));
    EXPECT_FALSE(EventManager::RemoveOnGameWin(idA));
    EXPECT_TRUE(EventManager::RemoveOnGameWin(idB));
    EventManager::InvokeOnGameWin();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(EventManager::OnGameWinHandlerCount(), 0u);
    EventManager::InvokeOnCollideCheckPointTrigger();  // no handler: nothing
}

// Four threads each do 2000 add and remove pairs on one list while a further handler stays
// registered. A lost update would show as a failed removal, a count other than 1, or a keeper that
// no longer runs.
TEST(EventManagerTest, ConcurrentAddAndRemoveLoseNothing) {
    constexpr int kThreads = 4, kEach = 2000;
    std::atomic<int> calls{0};
    const auto keeper = EventManager::AddOnCollideCheckPointTrigger([&] { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < kEach; ++i) {
                auto id = EventManager::AddOnCollideCheckPointTrigger([] {});
                EXPECT_TRUE(EventManager::RemoveOnCollideCheckPointTrigger(id));
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(EventManager::OnCollideCheckPointTriggerHandlerCount(), 1u);
    EventManager::InvokeOnCollideCheckPointTrigger();
    EXPECT_EQ(calls, 1);
    // The list outlives this test and the handler refers to the local counter, so it has to be
    // removed before the function returns.
    EventManager::RemoveOnCollideCheckPointTrigger(keeper);
}

class FlowPartsTest : public FlowTest {};

TEST_F(FlowPartsTest, HelpScreenAtAnIndexIsTheOnlyOneShown) {
    Open({}, 4);
    auto* help = HelpManager::Instance.get();
    // Screen 0 is switched on behind the manager's back, so the check also proves that showing
    // screen 2 hides others that were already up.
    help->HelpScreens[0]->SetActive(true);
    help->ShowHelpScreenAtIndex(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(help->HelpScreens[i]->activeSelf(), i == 2) << i;
    help->HelpDidCompleted(7);  // not a screen: nothing
    help->HelpDidCompleted(-1);
    // One second is well beyond the 0.25 s fade, so a hide started by mistake would have finished
    // by now.
    StepSeconds(1);
    EXPECT_TRUE(help->HelpScreens[2]->activeSelf());
}

class TutorialTest : public EngineTest {
protected:
    // Builds four steps, the first without delay and the rest with one second each, then runs two
    // frames so that step 0 is showing when a test begins.
    void SetUp() override {
        engine().BeginBuild();
        parent_ = Object::Create("TutorialUI");
        tut_ = Object::Create("Tutorial")->AddComponent<TutorialManager>();
        tut_->TutorialUIParent = parent_;
        const float delays[] = {0, 1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            TutorialHelp step;
            step.HelpGO = Object::Create("Hint" + std::to_string(i), parent_.get());
            // Controls are created outside the tutorial's parent, unlike the hints and completion
            // objects, so they can outlive it when the tutorial ends.
            step.ControlGO = Object::Create("Control" + std::to_string(i));
            step.GoOnCompletion = Object::Create("Done" + std::to_string(i), parent_.get());
            step.Delay = delays[i];
            tut_->Tutorial.push_back(step);
        }
        engine().EndBuild();
        Step(2);
    }
    bool Shown(int i) const { return tut_->Tutorial[i].HelpGO->activeSelf(); }
    Ref<Object> parent_;
    Ref<TutorialManager> tut_;
};

TEST_F(TutorialTest, StepsShowAfterTheirDelayAndOutOfTurnCompletionsAreIgnored) {
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(tut_->Tutorial[1].ControlGO->activeSelf());
    tut_->TutorialHelpDidCompleted(0);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(tut_->Tutorial[0].GoOnCompletion->activeSelf());
    // The delay of step 1 counts from the completion of step 0: at 0.9 s it is still hidden, at
    // 1.1 s it is up together with its control.
    StepSeconds(0.9);
    EXPECT_FALSE(Shown(1));
    StepSeconds(0.2);
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(tut_->Tutorial[1].ControlGO->activeSelf());

    tut_->TutorialHelpDidCompleted(2);  // not the current step
    // Two seconds would cover the one-second delay of a next step, so step 1 still showing means
    // the completion of step 2 was dropped, not merely late.
    StepSeconds(2);
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(tut_->CurrentHelpToShowShownIndex, 1);
}

// The last index is the exception to the turn order: step 3 is completed while step 0 is still the
// current one, and the tutorial ends at once. The UI parent and the manager are destroyed, which
// the Refs report as null, while the control objects remain.
TEST_F(TutorialTest, CompletingTheLastStepEndsTheTutorialAtAnyTime) {
    StepSeconds(1.1);
    tut_->TutorialHelpDidCompleted(3);
    Step();
    EXPECT_FALSE(parent_);
    EXPECT_FALSE(tut_);
    for (int i = 0; i < 4; ++i) {
        auto* control = Object::Find("Control" + std::to_string(i));
        ASSERT_TRUE(control) << i;
    }
}

TEST_F(FlowPartsTest, ProgressBarShowsCountsAndGlidesAtOnePerSecond) {
    Prefs::SetInt("CurrentLevel", 4);
    Open({});
    engine().BeginBuild();
    Object* o = Object::Create("Progress");
    auto* bar = o->AddComponent<LevelProgressBar>();
    bar->LevelProgress = Object::Create("Slider", o)->AddComponent<Slider>();
    bar->objectsFinishedDisplay = Object::Create("Done", o)->AddComponent<Text>();
    bar->objectsTotalDisplay = Object::Create("Total", o)->AddComponent<Text>();
    bar->currentLevelText = Object::Create("Cur", o)->AddComponent<Text>();
    bar->previousLevelText = Object::Create("Prev", o)->AddComponent<Text>();
    bar->nextLevelText = Object::Create("Next", o)->AddComponent<Text>();
    engine().EndBuild();
    Step();
    // The saved level counts from zero, so 4 is shown to the player as 5.
    EXPECT_EQ(bar->currentLevelText->text, "LVL 5");
    EXPECT_EQ(bar->previousLevelText->text, "5");
    EXPECT_EQ(bar->nextLevelText->text, "6");

    // The target is 3 / 12 = 0.25. At one unit per second the bar needs a quarter of a second, so
    // it is on its way at 0.1 s and has arrived by 0.27 s, without overshooting.
    bar->UpdateLevelProgress(3, 12);
    EXPECT_EQ(bar->objectsFinishedDisplay->text, "3");
    EXPECT_EQ(bar->objectsTotalDisplay->text, "12");
    StepSeconds(0.1);
    const float early = bar->LevelProgress->value();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 0.25f);
    StepSeconds(0.17);
    EXPECT_FLOAT_EQ(bar->LevelProgress->value(), 0.25f);
    bar->UpdateLevelProgress(0, 0);  // no objects: the bar stays, nothing goes NaN
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(bar->LevelProgress->value(), 0.25f);
}

class ScreensHandlerTest : public FlowTest {
protected:
    // Nothing is assigned to the handler here; the objects' names are its only link to its
    // screens, so they must stay as they are. The fixture's own scene is not built, which keeps a
    // second PauseScreen out of the way.
    GameplayScreensHandler* Build() {
        engine().BeginBuild();
        auto* h = Object::Create("Screens")->AddComponent<GameplayScreensHandler>();
        Object::Create("PauseScreen");
        Object::Create("GameCompleteScreen");
        Object::Create("GameFailScreen");
        engine().EndBuild();
        Step();
        return h;
    }
};

TEST_F(ScreensHandlerTest, CompletionUnlocksTheNextLevelOnlyFromTheFrontier) {
    struct Case {
        int unlocked, selected, total, expect;
    };
    // The selection counts from zero while the unlocked value is a count. With 3 unlocked,
    // selection 2 is the newest level and unlocks a fourth; selection 1 is an old level and
    // changes nothing; with 10 of 10 unlocked there is nothing left to open.
    for (auto c : {Case{3, 2, 10, 4}, Case{3, 1, 10, 3}, Case{10, 9, 10, 10}}) {
        Restart();
        Prefs::SetInt("UnlockedLevelsCount", c.unlocked);
        Prefs::SetInt("SelectedLevel", c.selected);
        Prefs::SetInt("TotalLevels", c.total);
        auto* h = Build();
        EXPECT_FALSE(h->GCScreen->activeSelf());
        GameplayScreensHandler::LevelDidCompleted();
        EXPECT_TRUE(h->GCScreen->activeSelf());
        EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCount", 0), c.expect);
        GameplayScreensHandler::ShowLevelCompleteScreen();  // already up: no second unlock
        EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCount", 0), c.expect);
        // The time scale is global, so a value left by the completion screen would slow the next
        // case.
        Time::SetTimeScale(1);
    }
}

TEST_F(ScreensHandlerTest, NextAtTheLastLevelKeepsTheSelectionAndReloads) {
    // Selection 9 is the last of 10 levels because it counts from zero; one more would point past
    // the end, so Next loads the same level again.
    Prefs::SetInt("SelectedLevel", 9);
    Prefs::SetInt("TotalLevels", 10);
    auto* h = Build();
    h->NextLevelButtonPressed();
    EXPECT_EQ(Prefs::GetInt("SelectedLevel", 0), 9);
    EXPECT_EQ(loads_, std::vector<std::string>{"Gameplay"});
    h->PauseButtonPressed();
    h->PauseButtonPressed();
    // Pausing slows time to a hundredth instead of stopping it. The second press finds the screen
    // already up and must not count as another ad opportunity.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_EQ(rec_->Count("ad:pause"), 1);
    h->ResumeButtonPressed();
    EXPECT_FALSE(h->PauseScreen->activeSelf());
    GameplayScreensHandler::LevelDidFailed();
    GameplayScreensHandler::LevelDidFailed();
    EXPECT_EQ(rec_->Count("ad:fail"), 1);
    Time::SetTimeScale(1);
}

// A value that does not fit is logged and replaced by its default, without affecting its
// neighbours. Three are rejected here: the text for TotalLevels, 7 for vSync and the number 0 for
// DailyRewards, which is not taken as false. A root that is not an object yields the defaults.
TEST(GameplaySettingsTest, WrongTypesKeepTheirDefaults) {
    LogCapture log;
    auto s = QELTGameplaySettings::FromJson(nlohmann::json::parse(R"({
        "TotalLevels": "many", "TargetFrameRate": 30, "vSync": 7, "MAIN_MENU_NAME": "Menu2",
        "DailyRewards": 0, "HoursToCheckBeforeNextReward": 12.5 })"));
    EXPECT_EQ(s.TotalLevels, 10);
    EXPECT_EQ(s.TargetFrameRate, 30);
    EXPECT_EQ(s.vSync, vSyncCountType::DontvSync);
    EXPECT_EQ(s.MAIN_MENU_NAME, "Menu2");
    EXPECT_TRUE(s.DailyRewards);
    EXPECT_FLOAT_EQ(s.HoursToCheckBeforeNextReward, 12.5f);
    EXPECT_EQ(log.Count("has the wrong type"), 3);
    EXPECT_EQ(QELTGameplaySettings::FromJson(nlohmann::json::array()).MAIN_MENU_NAME, "MainMenu");
}

}  // namespace
}  // namespace jam::test
