#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/MediationManager.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ILevelAds.h"
#include "harness/AppRun.h"
#include "harness/GameTest.h"
#include "platform/core/Object.h"
#include "platform/device/AppEvents.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/device/WallClock.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Text.h"
#include "shell/BackHandlers.h"
#include "shell/Game.h"
#include "shell/Prompts.h"
#include "shell/SceneNames.h"
#include "shell/SceneQuery.h"

using jam::shell::FindInActiveScene;
namespace Managers = jam::game::flow::Managers;

namespace SceneNames = jam::shell::SceneNames;

namespace jam::test {
namespace {

using Managers::GameManager;

class BackKeyTest : public GameTest {
protected:
    // The phone's back button: down for a frame, then up.
    void Back() {
        GetInput().PushKey(Key::Escape, true);
        Step();
        GetInput().PushKey(Key::Escape, false);
        Step();
    }
    static std::string Title(const std::string& dialogue) {
        Object* o = At(dialogue + "/Title");
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Whether a banner ad is drawn along the top or the bottom edge of the screen.
    bool BannerAt(bool top) {
        const DrawList& dl = Render();
        for (const DrawCmd& c : dl.cmds)
            if (c.kind == DrawCmd::Kind::Text && c.text.rfind("Test Ad: Banner", 0) == 0 &&
                (top ? c.center.y < dl.height * 0.1f : c.center.y > dl.height * 0.9f))
                return true;
        return false;
    }
    // Opens a gameplay level past its help screen.
    void OpenLevel() {
        Prefs::SetInt("HelpShown0", 1);
        Open(SceneNames::Gameplay, 2);
    }
};

TEST_F(BackKeyTest, BackTwiceInTheMainMenuOpensTheQuitDialogueThenClosesIt) {
    Open(SceneNames::MainMenu);
    log_.Clear();
    Back();
    ASSERT_TRUE(Shown("ExitDialogue"));
    EXPECT_EQ(Title("ExitDialogue"), "Quit game?");
    EXPECT_TRUE(log_.HasLine("Escape Button Pressed"));
    EXPECT_TRUE(log_.HasLine("Instantiating Exit Dialogue"));
    EXPECT_TRUE(log_.HasLine("Exit Dialogue"));
    // The banners shown are hidden for the collapsible banner of priority 2.
    EXPECT_TRUE(log_.Contains("Collapsible_Banner_1")) << log_.Joined();
    StepSeconds(1);

    // Opening the dialogue logged a collapsible banner, so without this clear the checks for no
    // banner lines below would fail.
    log_.Clear();
    Back();
    EXPECT_FALSE(Shown("ExitDialogue"));
    EXPECT_TRUE(log_.HasLine("Destroy Exit Dialogue"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // Closed by the back key, the banners stay as they are.
    EXPECT_FALSE(log_.Contains("Simple_Banner"));
    EXPECT_FALSE(log_.Contains("Collapsible_Banner"));
    EXPECT_FALSE(log_.Contains("Showing banner view"));
}

TEST_F(BackKeyTest, StayOnTheQuitDialogueBringsTheTopBannerBack) {
    Open(SceneNames::MainMenu);
    StepSeconds(1);  // the banners have loaded
    ASSERT_TRUE(BannerAt(true));
    ASSERT_TRUE(BannerAt(false));
    for (int round = 0; round < 2; ++round) {
        Back();
        StepSeconds(1);
        ASSERT_TRUE(Shown("ExitDialogue"));
        EXPECT_FALSE(BannerAt(true)) << round;
        Tap(At("ExitDialogue/ExitNo"));
        StepSeconds(1);
        EXPECT_TRUE(BannerAt(true)) << round;
        EXPECT_TRUE(BannerAt(false)) << round;
    }
    // The third banner is renewed at every level end, in its place on screen.
    Open(SceneNames::Gameplay, 2);
    game::flow::ILevelAds::Current().RefreshCollapsibleBanner3();
    StepSeconds(1);
    EXPECT_TRUE(BannerAt(true));
}

TEST_F(BackKeyTest, TheQuitButtonAndTheBackKeyNeverOpenASecondDialogue) {
    Open(SceneNames::MainMenu);
    log_.Clear();
    Tap(Object::Find("Quit"));
    auto* watcher = FindInActiveScene<shell::MainMenuBackHandler>();
    ASSERT_NE(watcher, nullptr);
    // Called with no Step() after the tap, so the handler must itself remember that a dialogue is
    // already open.
    watcher->GameExitButtonPressed();  // the button again, as from a second finger
    Step();
    EXPECT_EQ(log_.Count("Instantiating Exit Dialogue"), 1);
    // No closes it; the back key then opens one again.
    Tap(At("ExitDialogue/ExitNo"));
    Step();
    EXPECT_FALSE(Shown("ExitDialogue"));
    Back();
    EXPECT_TRUE(Shown("ExitDialogue"));
    // The log was not cleared in between, so 2 means one opening from the button and one from the
    // key. Closing with No must allow a new dialogue.
    EXPECT_EQ(log_.Count("Instantiating Exit Dialogue"), 2);
}

TEST_F(BackKeyTest, BackClosesTheTopmostViewFirstAndIsIgnoredOnceTheSceneChanges) {
    Prefs::SetInt("Lives", 0);
    Prefs::SetString("LiveConsumedTime", "2026-12-24T07:50:00Z");
    Open(SceneNames::MainMenu);
    Tap(Object::Find("Play"));  // no life left: the refill dialogue
    ASSERT_TRUE(Shown("RefillLivesDialogue"));
    // One press closes one view: the refill dialogue goes, and the quit dialogue does not open in
    // the same press.
    Back();
    EXPECT_FALSE(Shown("RefillLivesDialogue"));
    EXPECT_FALSE(Shown("ExitDialogue"));
    // With lives again, the next tap on Play starts a level instead of opening the refill
    // dialogue.
    Prefs::SetInt("Lives", 5);

    Tap(Object::Find("Settings"));
    StepSeconds(0.5);
    ASSERT_TRUE(Shown("SettingsScreen"));
    log_.Clear();
    Back();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("SettingsScreen"));
    EXPECT_FALSE(Shown("ExitDialogue"));

    Tap(Object::Find("Play"));
    // A few frames in, the change to the level has begun but is not over. The press in that window
    // is logged and dropped, and the change still completes.
    Step(5);
    Back();
    EXPECT_FALSE(Shown("ExitDialogue"));
    EXPECT_TRUE(log_.Contains("Back key ignored: the scene is changing"));
    EXPECT_TRUE(ReachScene(SceneNames::Gameplay));
}

TEST_F(BackKeyTest, ThePrivacyNoticeMustBeAnsweredBeforeTheBackKeyDoesAnything) {
    // Without this key the menu counts the notice as unanswered and shows it.
    Prefs::DeleteKey("PrivacyPolicy");
    Open(SceneNames::MainMenu);
    ASSERT_TRUE(Shown("PrivacyDialogue"));
    // The notice neither closes nor gets a quit dialogue on top; the same key works once it is
    // accepted.
    Back();
    EXPECT_TRUE(Shown("PrivacyDialogue"));
    EXPECT_FALSE(Shown("ExitDialogue"));
    Tap(At("PrivacyDialogue/Panel/AcceptPrivacy"));
    StepSeconds(0.5);
    ASSERT_FALSE(Shown("PrivacyDialogue"));
    Back();
    EXPECT_TRUE(Shown("ExitDialogue"));
}

TEST_F(BackKeyTest, TheLevelsStoresAndAdsScreensGoBackAndTheLoadingScreenIgnoresIt) {
    struct Case {
        std::string scene, expected;
    } cases[] = {{SceneNames::LevelSelection, SceneNames::MainMenu},
                 {SceneNames::AdsTest, SceneNames::MainMenu},
                 {SceneNames::Store, SceneNames::LevelSelection},
                 {SceneNames::ProductPurchase, SceneNames::MainMenu}};
    Prefs::SetString(SceneNames::StoreBackSceneKey, SceneNames::LevelSelection);
    for (const Case& c : cases) {
        Open(c.scene);
        Back();
        EXPECT_TRUE(ReachScene(c.expected)) << c.scene << " went to " << Active();
    }
    Prefs::SetString(SceneNames::SceneToLoadKey, SceneNames::Store);
    Open(SceneNames::Loading, 0.1);
    Back();
    EXPECT_EQ(Active(), SceneNames::Loading);
    EXPECT_TRUE(ReachScene(SceneNames::Store));

    // A level picked in the list is on its way: the back key does not turn it into the menu.
    Open(SceneNames::LevelSelection);
    Object* first = At("LevelList/Content/Levels");
    ASSERT_TRUE(first && first->childCount() > 0);
    Tap(first->GetChild(0));
    Step(2);
    log_.Clear();
    Back();
    EXPECT_TRUE(log_.Contains("Back key ignored: the scene is changing"));
    bool menuSeen = false;
    for (double t = 0; Active() != SceneNames::Gameplay && t < 10; t += kDt) {
        Step();
        menuSeen = menuSeen || Active() == SceneNames::MainMenu;
    }
    EXPECT_EQ(Active(), SceneNames::Gameplay);
    EXPECT_FALSE(menuSeen);
}

TEST_F(BackKeyTest, WhileAFullScreenAdShowsTheBackKeyIsTheAdsAndNeverTheScreensBelow) {
    using ads::MediationManager;
    Open(SceneNames::AdsTest);
    StepSeconds(1);  // the interstitial has loaded
    Tap(Object::Find("ShowInterstitial"));
    Step(2);
    ASSERT_TRUE(MediationManager::AnyFullScreenAdShowing());
    // The interstitial may be closed: the key closes it, and only it.
    Back();
    StepSeconds(2);
    EXPECT_EQ(Active(), SceneNames::AdsTest);
    EXPECT_FALSE(MediationManager::AnyFullScreenAdShowing());
    Back();
    EXPECT_TRUE(ReachScene(SceneNames::MainMenu));

    // A rewarded video cannot be closed at first: the key does nothing at all.
    OpenLevel();
    MediationManager::instance->ShowRewardedAd([] {});
    Step(2);
    ASSERT_TRUE(MediationManager::AnyFullScreenAdShowing());
    Back();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("ExitDialogue"));
    EXPECT_TRUE(MediationManager::AnyFullScreenAdShowing());
    EXPECT_EQ(Active(), SceneNames::Gameplay);
    // Nor after the game went to the background and came back under the video.
    GetAppEvents().SetForeground(false);
    StepSeconds(1.3);
    GetAppEvents().SetForeground(true);
    StepSeconds(0.5);
    ASSERT_TRUE(MediationManager::AnyFullScreenAdShowing());
    Back();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("ExitDialogue"));
}

TEST_F(BackKeyTest, AnInterstitialRefusedUnderAVideoLeavesTheKeyToTheVideo) {
    using ads::MediationManager;
    OpenLevel();
    StepSeconds(1);  // both ads have loaded
    MediationManager::instance->ShowRewardedAd([] {});
    Step(2);
    ASSERT_TRUE(MediationManager::AnyFullScreenAdShowing());
    // A level end behind the video asks for its interstitial: the network refuses it, and that
    // refusal ends only the interstitial.
    MediationManager::instance->ShowinterstitialAd();
    Step(3);
    EXPECT_TRUE(MediationManager::AnyFullScreenAdShowing());
    EXPECT_FALSE(shell::PromptMayOpen());
    Back();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("ExitDialogue"));
    EXPECT_EQ(Active(), SceneNames::Gameplay);
}

// Offline, a booster's video button says "No internet" just as the level is won; the rating
// prompt of the third win then opens after the win's interstitial, drawn under that notice. The
// back key closes what the player sees on top first.
TEST_F(BackKeyTest, BackClosesTheDialogueDrawnOnTopEvenWhenAnotherOpenedAfterIt) {
    Prefs::SetInt("CurrentLevel", 5);  // boosters are open from the sixth level
    Prefs::SetInt("FreeHammers", 0);
    Prefs::SetInt("GameComplete", 2);
    for (int k = 0; k < 4; ++k) Prefs::SetInt("HelpShown" + std::to_string(k), 1);
    Device::SetReachability(NetworkReachability::NotReachable);
    Open(SceneNames::Gameplay, 2);
    Object* video = At("GameplayCanvas/Safe/GameplayUI/BoosterRow/Hammer/VideoButton");
    ASSERT_TRUE(video && video->activeInHierarchy());
    Tap(video);
    Step(2);
    ASSERT_TRUE(Shown("NoInternetDialogue"));
    game::flow::EventManager::InvokeOnGameWin();
    StepSeconds(1.5);
    // The win's interstitial (loaded before the connection went) takes the first back key.
    if (ads::MediationManager::AnyFullScreenAdShowing()) {
        Back();
        StepSeconds(0.5);
    }
    ASSERT_FALSE(ads::MediationManager::AnyFullScreenAdShowing());
    ASSERT_TRUE(Shown("NoInternetDialogue"));
    ASSERT_TRUE(Shown("RatingDialogue"));

    Back();
    EXPECT_FALSE(Shown("NoInternetDialogue"));
    EXPECT_TRUE(Shown("RatingDialogue"));
    Back();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("RatingDialogue"));
    Device::SetReachability(std::nullopt);
}

TEST_F(BackKeyTest, InALevelBackResumesThePauseAndTheExitDialogueSlowsTheLevelUntilYes) {
    OpenLevel();
    Tap(Object::Find("PauseButton"));
    ASSERT_TRUE(Shown("GamePauseScreen"));
    // A paused level runs at a hundredth of its speed, not at zero.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    Back();
    EXPECT_FALSE(Shown("GamePauseScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);

    // With the pause screen gone there is nothing left to close, so this second press opens the
    // exit dialogue.
    Back();
    ASSERT_TRUE(Shown("ExitDialogue"));
    EXPECT_EQ(Title("ExitDialogue"), "Back to the menu?");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    Tap(At("ExitDialogue/ExitYes"));
    // The normal speed is back before the menu is reached, so the slowdown cannot carry over into
    // the next scene.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(ReachScene(SceneNames::MainMenu));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(BackKeyTest, NoOnTheExitDialogueLeavesAPausedLevelPaused) {
    OpenLevel();
    // Over the pause screen (the exit button), and over a fail screen (the back key).
    Tap(Object::Find("PauseButton"));
    FindInActiveScene<shell::GamePlaySceneBackHandler>()->GameExitButtonPressed();
    Step();
    ASSERT_TRUE(Shown("ExitDialogue"));
    Tap(At("ExitDialogue/ExitNo"));
    Step();
    EXPECT_FALSE(Shown("ExitDialogue"));
    EXPECT_TRUE(Shown("GamePauseScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    Back();  // resumes
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);

    GameManager::Instance->OnTimeOut();
    StepSeconds(0.5);
    ASSERT_TRUE(Shown("GameFailScreenOutOfTime"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    // The loss's interstitial is over the screen: the first back key is its own.
    ASSERT_TRUE(ads::MediationManager::AnyFullScreenAdShowing());
    Back();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("ExitDialogue"));
    Back();
    ASSERT_TRUE(Shown("ExitDialogue"));
    Tap(At("ExitDialogue/ExitNo"));
    Step();
    EXPECT_TRUE(Shown("GameFailScreenOutOfTime"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
}

TEST_F(BackKeyTest, YesInTheMainMenuQuitsAfterSavingThePrefs) {
    Open(SceneNames::MainMenu);
    Back();
    // Written after the dialogue opened, so a save made earlier cannot account for its presence in
    // the file.
    Prefs::SetInt("Unsaved", 7);
    Tap(At("ExitDialogue/ExitYes"));
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(log_.HasLine("Quting Application"));
    // On disk before the frame ends.
    EXPECT_NE(Slurp(dir_.File("prefs.dat")).find("Unsaved"), std::string::npos);
}

TEST(BackKeyAppTest, EscapeThenYesOnTheMainMenuEndsTheRunWithItsPrefsSaved) {
    TempDir dir;
    std::string script = dir.File("quit.txt");
    std::string late = dir.File("late.png");
    // A first start: the privacy notice accepted, the day's reward closed by the back key; then
    // the back key again, Yes; a screenshot long after.
    std::ofstream(script) << "wait 4\ntap 540 1420\nwait 0.5\nkey escape\nwait 0.5\n"
                             "key escape\nwait 0.5\ntap 540 1050\nwait 20\nscreenshot "
                          << late << "\n";
    // The script's waits add up to 25.5 seconds, well inside the 60 allowed. A missing late
    // screenshot therefore shows that Yes ended the run, and not the time limit.
    RunResult r = RunApp(dir, dir.path(),
                         {"--headless", "--seconds", "60", "--script", script, "--data-dir",
                          dir.File("data"), "--print-scene"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "MainMenu\n");
    EXPECT_NE(r.err.find("Quting Application"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(late));  // the run ended before the script did
    // The key name is looked for in the raw file, which shows that the accepted notice was saved
    // on the way out.
    EXPECT_NE(Slurp(dir.File("data/prefs.dat")).find("PrivacyPolicy"), std::string::npos);
}

}  // namespace
}  // namespace jam::test
