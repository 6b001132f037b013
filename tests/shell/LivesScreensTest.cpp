/*
 * Checks what the player meets when lives, videos or the connection run out, and what leaving a
 * level costs. The tests put the shortage into the preferences, the ad network or the device
 * state, open a scene, press its buttons and look at which dialogue shows and which scene is
 * active. Pointer presses are used where the button is reachable, and direct handler calls where
 * an interstitial covers it. The last test runs the program twice on one data folder, so a life
 * lost in the first run can come back in the second.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include "ads/MediationManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneRouter.h"
#include "game/goods/CoinsManager.h"

#include "harness/AppRun.h"
#include "harness/GameTest.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/device/Device.h"
#include "platform/device/WallClock.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/TestNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/Game.h"
#include "shell/SceneNames.h"

namespace Managers = jam::game::flow::Managers;
using jam::game::flow::SceneRouter;

namespace SceneNames = jam::shell::SceneNames;

namespace jam::test {
namespace {

class LivesScreensTest : public GameTest {
protected:
    // Goes through the pointer, so a screen drawn over the button would take the press. That is
    // why covered buttons further down have their handlers invoked directly.
    void Press(const std::string& path) {
        Object* b = At(path);
        ASSERT_TRUE(b && b->activeInHierarchy()) << path;
        Tap(b);
    }
};

TEST_F(LivesScreensTest, PlayWithNoLifeLeftOpensTheRefillDialogueAndLoadsNothing) {
    Prefs::SetInt("Lives", 0);
    // The countdown below runs from this time. It must be recent: a time far enough back would
    // give a life on opening, as 31 minutes do in the last test, and Play would then start the
    // level.
    Prefs::SetString("LiveConsumedTime", "2026-12-24T07:50:00Z");
    Open(SceneNames::MainMenu);
    EXPECT_EQ(TextAt("LivesBar/LivesCount"), "0");
    EXPECT_EQ(TextAt("LivesBar/NotFull/GiveHeartTimeRemaining"), "19:59");
    Press("Play");
    // Two seconds would let a scene change begin, so still being on the menu shows that Play
    // loaded nothing.
    StepSeconds(2);
    EXPECT_EQ(Active(), SceneNames::MainMenu);
    EXPECT_TRUE(Shown("RefillLivesDialogue"));

    // A life bought with coins: the dialogue turns to play, and Play goes on.
    Prefs::SetInt("TotalCoins", 1500);
    Press("RefillLivesDialogue/BuyLife");
    EXPECT_EQ(Prefs::GetInt("Lives"), 1);
    // A life costs 1000 coins: 1500 - 1000 = 500.
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 500);
    Press("RefillLivesDialogue/CloseLives");
    EXPECT_FALSE(Shown("RefillLivesDialogue"));
    Press("Play");
    StepSeconds(3);
    EXPECT_NE(Active(), SceneNames::MainMenu);
}

TEST_F(LivesScreensTest, TheLevelSelectionOpensNoLevelWithoutALife) {
    Prefs::SetInt("Lives", 0);
    Prefs::SetString("LiveConsumedTime", "2026-12-24T07:50:00Z");
    // The stored level counts from zero while the badges count from one, so 2 makes "Level 3" the
    // level reached and "Level 1" a completed one.
    Prefs::SetInt("CurrentLevel", 2);
    Open(SceneNames::LevelSelection);
    // Its Play button, the badge of the level reached and a completed one's badge.
    for (const char* path :
         {"Play", "LevelList/Content/Levels/Level 3", "LevelList/Content/Levels/Level 1"}) {
        Press(path);
        StepSeconds(2);
        EXPECT_EQ(Active(), SceneNames::LevelSelection) << path;
        EXPECT_TRUE(Shown("RefillLivesDialogue")) << path;
        // Closed in each round, so the next button is not covered and the next check cannot pass
        // on the old dialogue.
        Press("RefillLivesDialogue/CloseLives");
    }
    // With a life the same badge plays its level.
    Prefs::SetInt("Lives", 1);
    Press("LevelList/Content/Levels/Level 1");
    EXPECT_TRUE(ReachScene(SceneNames::Gameplay));
}

// Every video button of the game tells the player why nothing plays: no video ready, or no
// internet connection.
TEST_F(LivesScreensTest, TheGamesVideoButtonsSayWhenThereIsNoVideoOrNoConnection) {
    // Leaves the game without a video to play. Loads are made to fail first, so that a load
    // started by the two calls after it cannot bring a new one. The cast to a reference throws if
    // the mediation service is not the test network.
    auto noVideo = [] {
        dynamic_cast<sdk::TestNetwork&>(sdk::Sdks().mediation()).settings().failAllLoads = true;
        auto* m = ads::MediationManager::instance.get();
        m->DestroyRewardedAd();
        m->LoadRewardedInterstitialAd();
    };
    // Presses the button, expects the notice and closes it with its own OK button. The notice has
    // to be gone afterwards, or it would cover the next button.
    auto pressAndExpect = [&](const std::string& button, const char* notice) {
        Press(button);
        Step(2);
        EXPECT_TRUE(Shown(notice)) << button;
        Object* ok = At(std::string(notice) + "/Panel/OkDialogue");
        ASSERT_TRUE(ok) << notice;
        Tap(ok);
        Step(2);
        EXPECT_FALSE(Shown(notice));
    };
    Prefs::SetInt("Lives", 0);
    Prefs::SetString("LiveConsumedTime", "2026-12-24T07:50:00Z");
    // With no free spins the wheel offers the video button that is pressed below.
    meta::keys::RouletteSpinnerFreeSpins.Set(0);
    Open(SceneNames::MainMenu);
    noVideo();
    Press("Play");
    pressAndExpect("RefillLivesDialogue/VideoLife", "NoVideoDialogue");
    Press("RefillLivesDialogue/CloseLives");
    Press("SpinButton");
    pressAndExpect("SpinWheelDialogue/VideoSpin", "NoVideoDialogue");
    // There is still no video ready, yet the same button must now name the connection, so the
    // missing connection takes precedence over the missing video.
    Device::SetReachability(NetworkReachability::NotReachable);
    pressAndExpect("SpinWheelDialogue/VideoSpin", "NoInternetDialogue");
    // Takes the override away; otherwise the fail screen's buttons below would report the
    // connection and not the video.
    Device::SetReachability(std::nullopt);

    Prefs::SetInt("Lives", 5);
    Prefs::SetInt("HelpShown0", 1);
    Open(SceneNames::Gameplay, 2);
    noVideo();
    // Ends the level as lost without waiting for its timer to run down.
    Managers::GameManager::Instance->OnTimeOut();
    StepSeconds(1);
    // The loss's interstitial closes first.
    if (ads::MediationManager::AnyFullScreenAdShowing()) {
        // The back key closes the interstitial. A frame is stepped between down and up so that the
        // game sees the key pressed.
        GetInput().PushKey(Key::Escape, true);
        Step();
        GetInput().PushKey(Key::Escape, false);
        StepSeconds(0.5);
    }
    ASSERT_FALSE(ads::MediationManager::AnyFullScreenAdShowing());
    pressAndExpect("GameFailScreenOutOfTime/ContinueVideo", "NoVideoDialogue");
    pressAndExpect("GameFailScreenOutOfTime/SkipLevel", "NoVideoDialogue");
    // Neither button may grant its continue or skip when no video was watched, so the level's
    // scene stays.
    EXPECT_EQ(Active(), SceneNames::Gameplay);
}

// The leave confirmation tells the coins the level has earned so far as a plain number.
TEST_F(LivesScreensTest, TheLeaveConfirmationShowsTheLevelsCoinsAsAPlainNumber) {
    Prefs::SetInt("HelpShown0", 1);
    Open(SceneNames::Gameplay, 2);
    ASSERT_TRUE(game::goods::CoinsManager::Instance);
    // A whole amount must come without decimals, where std::to_string would give "120.000000", but
    // 12.5 keeps its fraction. The large amounts must show neither a thousands separator nor an
    // exponent.
    const struct {
        float coins;
        const char* shown;
    } cases[] = {{120, "120"}, {7, "7"}, {12.5f, "12.5"}, {1000, "1000"}, {150000, "150000"}};
    for (const auto& c : cases) {
        // Set before the screens open, because the confirmation reads the amount as it comes up.
        // Keep Playing returns to the same level, so one level serves all the cases.
        game::goods::CoinsManager::Instance->coins = c.coins;
        Press("GameplayUI/PauseButton");
        Press("GamePauseScreen/Leave");
        ASSERT_TRUE(Shown("LeaveConfirmationScreen"));
        EXPECT_EQ(TextAt("LeaveConfirmationScreen/CoinsRow/Coins"), c.shown);
        Press("LeaveConfirmationScreen/KeepPlaying");
        StepSeconds(0.5);
    }
}

TEST_F(LivesScreensTest, GivingUpCostsALifeAndRetryWithNoneLeftOpensTheRefillDialogue) {
    std::string routed;
    Open(SceneNames::Gameplay);
    // From here on a scene asked of the router is recorded and not loaded, so the test can check
    // the name while the level stays open.
    SceneRouter::Use([&](const std::string& name) { routed = name; });
    StepSeconds(3);  // the help screen comes up
    // Which help screen comes up depends on the level, so each of the four is tried and the one
    // showing is dismissed.
    for (int i = 0; i < 4; ++i)
        if (Shown("HelpScreen" + std::to_string(i)))
            Press("HelpScreen" + std::to_string(i) + "/GotIt");
    StepSeconds(1);
    Press("GameplayUI/PauseButton");
    Press("GamePauseScreen/Leave");
    const int64_t gaveUpAt = WallClock::Now();
    Press("LeaveConfirmationScreen/GiveUp");
    StepSeconds(1);
    // The test sets no lives beforehand, so the count starts at the full five and giving up leaves
    // four.
    EXPECT_EQ(Prefs::GetInt("Lives"), 4);
    EXPECT_EQ(Prefs::GetString("LiveConsumedTime"), FormatUtcTime(gaveUpAt));
    EXPECT_EQ(routed, SceneNames::MainMenu);

    // Cleared so that an empty name further down proves that neither Retry nor Restart asked for a
    // scene.
    routed.clear();
    Prefs::SetInt("Lives", 0);
    Open(SceneNames::Gameplay);
    StepSeconds(3);
    // Loses the level directly, without having to fill the waiting slots by play.
    Managers::GameManager::Instance->OnWaitingSlotsFinished();
    StepSeconds(1);
    // A loss shows an interstitial over the screen; the button is pressed behind it.
    At("GameFailScreenOutOfWaitingSlot/Retry")->GetComponent<Button>()->onClick.Invoke();
    StepSeconds(1);
    EXPECT_TRUE(routed.empty()) << routed;
    EXPECT_TRUE(Shown("RefillLivesDialogue"));

    // Restart from the pause screen with none left: the game stays paused under the dialogue.
    At("LivesCanvas")
        ->FindChild("Lives/RefillLivesDialogue/CloseLives")
        ->GetComponent<Button>()
        ->onClick.Invoke();
    Open(SceneNames::Gameplay);
    StepSeconds(3);
    for (int i = 0; i < 4; ++i)
        if (Shown("HelpScreen" + std::to_string(i)))
            Press("HelpScreen" + std::to_string(i) + "/GotIt");
    StepSeconds(1);
    // The loss's interstitial is still over the screen: the buttons are pressed behind it.
    At("GameplayUI/PauseButton")->GetComponent<Button>()->onClick.Invoke();
    Step();
    // The slowed time scale is remembered and compared after Restart. If the refill dialogue set
    // it back to 1, the level would run on underneath.
    const float paused = engine().timeScale();
    ASSERT_TRUE(Shown("GamePauseScreen"));
    ASSERT_LT(paused, 1.f);
    At("GamePauseScreen/Restart")->GetComponent<Button>()->onClick.Invoke();
    Step();
    EXPECT_TRUE(Shown("RefillLivesDialogue"));
    EXPECT_EQ(engine().timeScale(), paused);
    EXPECT_TRUE(routed.empty()) << routed;
}

}  // namespace
}  // namespace jam::test

namespace jam::test {
namespace {

// Takes the last line that starts with a brace, since the program may print other lines too. The
// result is empty when there is none.
std::string LastJsonLine(const std::string& out) {
    std::string last;
    for (const std::string& line : Lines(out))
        if (!line.empty() && line[0] == '{') last = line;
    return last;
}

TEST(LivesAppTest, AGiveUpIsSavedInTheFixedFormAndAClockShiftedPastTheIntervalRefillsIt) {
    if (AppPath().empty()) GTEST_SKIP() << "needs ctest's JAM_TEST_BIN";
    TempDir dir;
    // The taps are fixed screen positions that follow the layout, and the waits between them give
    // each screen time to open before the next tap.
    const std::string script = dir.File("giveup.txt");
    // Level 1's help, then pause, leave, give up.
    std::ofstream(script) << "wait 3.5\ntap 540 1210\nwait 1.5\ntap 970 390\nwait 0.7\n"
                             "tap 540 1100\nwait 0.7\ntap 540 1080\nwait 1\n";
    RunResult first = RunApp(dir, dir.path(),
                             {"--headless", "--scene", "Gameplay", "--data-dir", dir.File("data"),
                              "--script", script, "--print-prefs"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto prefs = nlohmann::json::parse(LastJsonLine(first.out), nullptr, false);
    EXPECT_EQ(prefs.value("Lives", -1), 4) << first.out;
    const std::string stored = prefs.value("LiveConsumedTime", "");
    EXPECT_TRUE(ParseUtcTime(stored).has_value()) << stored;

    // Uses the same data folder with the clock 31 minutes ahead. The life given up in the first
    // run is due by then, so four become five again.
    RunResult later = RunApp(dir, dir.path(),
                             {"--headless", "--seconds", "5", "--clock-offset", "31m", "--data-dir",
                              dir.File("data"), "--print-prefs"});
    ASSERT_EQ(later.exitCode, 0) << later.err;
    prefs = nlohmann::json::parse(LastJsonLine(later.out), nullptr, false);
    EXPECT_EQ(prefs.value("Lives", -1), 5) << later.out;
}

}  // namespace
}  // namespace jam::test
