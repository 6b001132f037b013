/*
 * Runs the level flow inside the app's own Gameplay scene, so its buttons, help screens, ad
 * decisions and report files are tested as they are wired there. Open registers the game and the
 * test levels, loads the scene and steps until the level is up; one test does these steps itself
 * to use the shipped levels. The tests then act through the board, the manager or a button's click
 * event. They read the outcome from prefs, active screens, the log or the outbox files in the
 * test's directory.
 */
#include <fstream>
#include <functional>
#include <sstream>

#include "ads/AdInitializer.h"
#include "game/TestBoard.h"
#include "game/board/LevelFlowLink.h"
#include "game/flow/GameManager.h"
#include "game/flow/HelpManager.h"
#include "game/flow/ILevelAds.h"
#include "game/flow/ILevelReports.h"
#include "game/flow/SceneRouter.h"
#include "game/flow/TimeManager.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelTemplates.h"
#include "harness/Harness.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "shell/Game.h"

using jam::game::flow::HelpManager;
using jam::game::flow::ILevelAds;
using jam::game::flow::ILevelReports;
using jam::game::flow::LevelType;
namespace Managers = jam::game::flow::Managers;
using jam::game::flow::SceneRouter;
using jam::game::flow::TimeManager;

namespace jam::test {
namespace {

// The real gameplay scene of the app, on the test board.
class GameplaySceneTest : public EngineTest {
protected:
    // The level opens along with the scene, so prefs such as CurrentLevel have to be set before
    // this call.
    void Open(const TestLevelSpec& spec) {
        shell::RegisterGame(engine());
        RegisterTestLevels(spec);
        engine().scenes().LoadScene("Gameplay");
        Step(3);
    }
    // A file that does not exist reads as an empty string, so the search in the test fails and no
    // error is thrown here. The file is read anew on each call, so step first to let the reports
    // be written.
    std::string Outbox(const std::string& name) {
        std::ifstream in(dir_.File(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Managers::GameManager* gm() { return Managers::GameManager::Instance.get(); }
    // The click event is invoked directly, so a press works even when an ad or another screen lies
    // on top. If the button is not found, the assertion ends this helper before the pointer is
    // used.
    static void Press(Object* screen, const std::string& button) {
        Object* b = screen ? screen->FindChild(button) : nullptr;
        ASSERT_TRUE(b) << button;
        b->GetComponent<Button>()->onClick.Invoke();
    }
};

TEST_F(GameplaySceneTest, LevelStartCompleteAndFailReachTheAnalyticsOutboxes) {
    Prefs::SetInt("CurrentLevel", 6);
    Open({});
    ASSERT_TRUE(gm());
    EXPECT_EQ(gm()->levelText->text, "LEVEL 7");
    TestLevelHolder::Instance->Win();
    StepSeconds(1);
    EXPECT_TRUE(gm()->GameCompleteScreen->activeSelf());
    const std::string events = Outbox("outbox-event-analytics.jsonl");
    // The level goes out as text and as the number on the label: saved 6 is sent as "7".
    EXPECT_NE(events.find("\"IE_LevelStart_V1\",\"params\":{\"IE_Current_Level\":\"7\"}"),
              std::string::npos)
        << events;
    EXPECT_NE(events.find("IE_LevelCleared_V1"), std::string::npos) << events;
    EXPECT_NE(Outbox("outbox-game-analytics.jsonl").find("TAP_Level_7"), std::string::npos);

    // A won level drops later failures, so the failure needs a fresh start and a level of its own.
    Restart();
    Prefs::SetInt("CurrentLevel", 2);
    Open({});
    gm()->OnWaitingSlotsFinished();
    Step(2);
    EXPECT_NE(Outbox("outbox-event-analytics.jsonl").find("IE_LevelFailed_V1"), std::string::npos);
}

// On a boarding level the vehicle's drive-off is seen: the win comes when the last passenger
// sits, and the completion screen opens only once the vehicle has driven out of sight.
TEST_F(GameplaySceneTest, TheCompletionScreenWaitsForTheVehicleToDriveOff) {
    Prefs::SetInt("CurrentLevel", 4);  // template 4: a grid level of one move
    // Marks the help screen with index 2 as already seen, so it cannot hold up the start of play.
    Prefs::SetInt("HelpShown2", 1);
    shell::RegisterGame(engine());
    game::RegisterLevelTemplates();  // the shipped level files, not the test board
    engine().scenes().LoadScene("Gameplay");
    Step(3);
    ASSERT_TRUE(gm());
    game::RegisterBuiltInLevelKinds();
    game::FindLevelKind("grid")->addBot(*Object::Create("Bot"));
    auto& flow = game::board::GetLevelFlow();
    // Steps until the win, for at most 30 s of game time; the assertion after it tells a level
    // that was not won from a screen that opened too early.
    for (double t = 0; t < 30 && flow.wins == 0; t += kDt) Step();
    ASSERT_EQ(flow.wins, 1);
    StepSeconds(1);  // past the half second the screen used to wait
    EXPECT_FALSE(gm()->GameCompleteScreen->activeSelf()) << "the vehicle is still here";
    // The screen is checked after each step, including the one in which the log line appears, so
    // it may not open in the same step as the drive-off ends.
    for (double t = 0; t < 5 && !log_.Contains("OnGetOutCompleted"); t += kDt) {
        Step();
        EXPECT_FALSE(gm()->GameCompleteScreen->activeSelf());
    }
    ASSERT_TRUE(log_.Contains("OnGetOutCompleted"));
    // The half second was over long ago, so only this short margin is needed once the vehicle is
    // gone.
    StepSeconds(0.15);
    EXPECT_TRUE(gm()->GameCompleteScreen->activeSelf());
}

TEST_F(GameplaySceneTest, PaidContinuationHidesTheOutOfTimeScreenAndPlayGoesOn) {
    TestLevelSpec spec;
    spec.levelType = LevelType::TimeBased;
    // 0.02 minutes are 1.2 s, so the 2 s stepped after the first move run the countdown out.
    spec.timeInMinutes = 0.02f;
    // No help index, so no help screen can delay the start of play.
    spec.helpScreenIndex = -1;
    Open(spec);
    TestLevelHolder::Instance->Move();
    StepSeconds(2);
    Object* screen = gm()->GameFailScreenOutOfTime.get();
    ASSERT_TRUE(screen->activeSelf());
    Prefs::SetInt("TotalCoins", 1500);
    Object* button = screen->FindChild("ContinueCoins");
    ASSERT_TRUE(button);
    // The interstitial of the test network may cover the screen; the button is pressed directly.
    button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(screen->activeSelf());
    // Continuing costs 1000 coins: 1500 - 1000 = 500.
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 500);
    StepSeconds(1);
    // A second later the timer is running again and has dropped below 60, so the paid time is
    // really being used.
    EXPECT_FALSE(TimeManager::Instance->timer->isTimedOut());
    EXPECT_LT(TimeManager::Instance->timer->timer, 60);
}

TEST_F(GameplaySceneTest, TheRewardIsCreditedOnceWhenNextIsPressedBeforeThePayoutEnds) {
    Prefs::SetInt("CurrentLevel", 3);
    Prefs::SetInt("TotalCoins", 100);
    TestLevelSpec spec;
    spec.levelCoins = 40;
    Open(spec);
    Object* cover = &gm()->BlackOut->gameObject();
    StepSeconds(0.5);
    EXPECT_FALSE(cover->activeSelf());  // the scene fades in from black
    TestLevelHolder::Instance->Win();
    // Late enough for the screen to have opened after its half second, early enough for the payout
    // to be still counting.
    StepSeconds(0.6);
    Object* screen = gm()->GameCompleteScreen.get();
    ASSERT_TRUE(screen->activeSelf());
    // The store already has 100 + 40 = 140 while the label still reads 100. Leaving now therefore
    // cannot lose the reward.
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 140);
    EXPECT_TRUE(screen->FindChild("CoinPile")->activeSelf());  // coins on their way
    EXPECT_EQ(screen->FindChild("TotalCoins")->GetComponent<Text>()->text, "100");

    Press(screen, "NextButton");
    EXPECT_TRUE(cover->activeSelf());
    StepSeconds(4);  // the cover, then the loading scene, then the next level
    ASSERT_TRUE(gm());
    EXPECT_EQ(gm()->levelText->text, "LEVEL 5");
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 4);
    // Still 140 in the next level: cutting the payout short neither took coins back nor paid them
    // again.
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 140);
}

TEST_F(GameplaySceneTest, PauseFailAndHomeAreAdOpportunitiesOfThePolicy) {
    using ads::AdInitializer;
    using ads::AdvertisementEventType;
    Open({});
    Press(gm()->GameplayUI.get(), "PauseButton");
    // Only the latest decision can be read, so each event is checked before the next press
    // replaces it.
    EXPECT_EQ(AdInitializer::LastDecision().event, AdvertisementEventType::GamePause);
    Press(gm()->GamePauseScreen.get(), "Resume");

    gm()->OnWaitingSlotsFinished();
    Step(2);  // the screen's fade-in starts
    EXPECT_EQ(AdInitializer::LastDecision().event, AdvertisementEventType::GameFail);
    Press(gm()->GameFailScreenOutOfWaitingSlot.get(), "Home");
    EXPECT_EQ(AdInitializer::LastDecision().event, AdvertisementEventType::GameplayHome);
}

TEST_F(GameplaySceneTest, PlayStartsWhenTheHelpScreenHasFadedAway) {
    TestLevelSpec spec;
    spec.helpScreenIndex = 1;
    Open(spec);
    Object* help = HelpManager::Instance->HelpScreens[1].get();
    // The help screen appears about 3 s after the level opens, so this steps just past that.
    StepSeconds(3.1);
    ASSERT_TRUE(help->activeSelf());
    EXPECT_FALSE(gm()->isGameStarted);
    Press(help, "GotIt");
    // Two steps after the press the fade is still running, so the screen is up and play is held
    // back; half a second more lets it finish.
    Step(2);
    EXPECT_TRUE(help->activeSelf());
    EXPECT_FALSE(gm()->isGameStarted);
    StepSeconds(0.5);
    EXPECT_FALSE(help->activeSelf());
    EXPECT_TRUE(gm()->isGameStarted);
}

}  // namespace
}  // namespace jam::test
