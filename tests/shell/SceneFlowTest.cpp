/*
 * Drives scene changes step by step and checks which scene is active, what the loading screen
 * shows and what the preferences keep. SceneFlowTest registers the whole game and goes through its
 * real scenes, partly by pressing buttons. LoaderTest registers two tiny scenes of its own, so
 * that the cover, the load progress and the ad slot can be varied alone. A scene change takes
 * effect in a later step, so the tests step the engine after a request and add up kDt to measure
 * time. Component pointers taken from a scene are read only while that scene is active.
 */
#include <gtest/gtest.h>
#include <vector>

#include "harness/DailyRewardState.h"
#include "harness/Harness.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/FirstTimeSceneLoad.h"
#include "shell/Game.h"
#include "shell/LoadingScreenAdvertisementManager.h"
#include "shell/QELTApplication.h"
#include "shell/QELTSceneManager.h"
#include "shell/SceneLoader.h"
#include "shell/SceneNames.h"
#include "shell/SceneStarters.h"
#include "ui/UIFade.h"

using jam::ui::UIFade;

using jam::shell::ASyncSceneLoader;
using jam::shell::FirstTimeSceneLoad;
using jam::shell::LoadingScreenAdvertisementManager;
using jam::shell::QELTApplication;
using jam::shell::QELTSceneManager;
using jam::shell::SceneLoader;
namespace SceneNames = jam::shell::SceneNames;

namespace {

using jam::Object;
using jam::test::EngineTest;

class SceneFlowTest : public EngineTest {
protected:
    // The preferences are written before the first scene is opened, so every screen already meets
    // them when it is built.
    SceneFlowTest() {
        jam::test::DailyRewardAlreadyClaimed();
        jam::shell::RegisterGame(engine());
        // A player who has accepted the privacy notice: it would cover the menu's buttons.
        jam::Prefs::SetInt("PrivacyPolicy", 1);
    }
    const std::string& Active() { return engine().scenes().activeName(); }
    // Goes straight to a scene, past the loading scene that LoadLevel puts in between. The step is
    // what lets the requested change happen.
    void Open(const std::string& scene) {
        engine().scenes().LoadScene(scene);
        Step();
    }
    // Steps until the active scene is `scene`; the seconds it took, or -1 after `limit`.
    double SecondsUntil(const std::string& scene, double limit = 10) {
        double t = 0;
        while (Active() != scene && t < limit) {
            Step();
            t += kDt;
        }
        // Being there already gives 0 and running out of time gives -1, so callers that ask for
        // more than 0 reject both: the change has to happen after the call.
        return Active() == scene ? t : -1;
    }
    // Lets a screen's cover clear and presses one of its buttons.
    void Press(const std::string& button) {
        StepSeconds(1);
        Object* b = Object::Find(button);
        // A failed ASSERT leaves only this helper and the calling test carries on, which is why
        // the callers check the active scene after pressing.
        ASSERT_NE(b, nullptr) << button << " in " << Active();
        Tap(b);
    }
};

TEST_F(SceneFlowTest, StartSceneShowsTheLoadingScreenThenTheMainMenu) {
    Open(jam::shell::StartScene());
    EXPECT_NE(Object::Find("LoadingBar"), nullptr);
    EXPECT_EQ(Object::Find("LoadingPercentage")->GetComponent<jam::Text>()->text, "0");
    double t = SecondsUntil(SceneNames::MainMenu);
    // About 1.67 s: one second of delay plus a full fade at speed 1.5, which takes 1 / 1.5 = 0.67
    // s.
    EXPECT_GE(t, 1.0 + 1 / 1.5);
    EXPECT_LT(t, 4.0);
}

TEST_F(SceneFlowTest, RoutedChangeWaitsForTheDelayAndAnOpaqueCover) {
    Open(SceneNames::MainMenu);
    QELTSceneManager::LoadLevel(SceneNames::Store);
    Step();
    EXPECT_EQ(Active(), SceneNames::Loading);
    // The loading scene takes its target from this preference, so writing the key by hand is
    // enough to send it elsewhere.
    EXPECT_EQ(jam::Prefs::GetString("QELTSceneToLoadName"), SceneNames::Store);
    auto* cover = Object::Find("BlackGui")->GetComponent<UIFade>();
    auto* bar = Object::Find("LoadingBar")->GetComponent<jam::Slider>();
    auto* percent = Object::Find("LoadingPercentage")->GetComponent<jam::Text>();
    EXPECT_EQ(percent->text, "0");
    float lastBar = 0;
    // The cover starts opaque and clears; it must close again before the next scene shows.
    bool sawCoverClear = false;
    float lastAlpha = 0;
    double t = 0;
    while (Active() == SceneNames::Loading && t < 10) {
        // Read before the step, because that step may switch scenes and take the bar and the cover
        // with it. After the loop these values therefore describe the last frame of the loading
        // scene.
        lastBar = bar->value();
        lastAlpha = cover->GetAlpha();
        // Remembered once seen, as the check on the last alpha alone would also pass for a cover
        // that stayed shut the whole time.
        sawCoverClear = sawCoverClear || lastAlpha < 0.5f;
        Step();
        t += kDt;
    }
    EXPECT_EQ(Active(), SceneNames::Store);
    EXPECT_GE(t, 1.0 + 1 / 1.5);
    EXPECT_TRUE(sawCoverClear);
    EXPECT_GT(lastAlpha, 0.99f);  // the change happened behind a closed cover
    EXPECT_GE(lastBar, 0.5f);
    // The stored target stays after the change.
    EXPECT_EQ(jam::Prefs::GetString("QELTSceneToLoadName"), SceneNames::Store);
}

TEST_F(SceneFlowTest, BothEntryPointsAndTheSceneLoaderRouteThroughTheLoadingScene) {
    Open(SceneNames::MainMenu);
    QELTApplication::LoadLevel(SceneNames::Gameplay);
    Step();
    EXPECT_EQ(Active(), SceneNames::Loading);
    EXPECT_GT(SecondsUntil(SceneNames::Gameplay), 0);
    // The loader component lives in the gameplay scene just reached, and its LoadScene has to take
    // the same detour as the static LoadLevel.
    Object::Create("Loader")->AddComponent<SceneLoader>()->LoadScene(SceneNames::LevelSelection);
    Step();
    EXPECT_EQ(Active(), SceneNames::Loading);
    EXPECT_GT(SecondsUntil(SceneNames::LevelSelection), 0);
}

TEST_F(SceneFlowTest, ABadStoredTargetFallsBackToTheMainMenu) {
    for (const char* stored : {"", "NoSuchScene", "QELTInGameLoadingAnimated_Racing_01"}) {
        // Cleared in each round, so that the message found below belongs to this stored value and
        // not to the one before.
        log_.Clear();
        Open(SceneNames::Store);
        // Written by hand and followed by a direct Open of the loading scene, since LoadLevel
        // would store a valid name over it.
        jam::Prefs::SetString("QELTSceneToLoadName", stored);
        Open(SceneNames::Loading);
        EXPECT_GT(SecondsUntil(SceneNames::MainMenu), 0) << "stored '" << stored << "'";
        EXPECT_TRUE(log_.Contains("is not a scene of the game; loading MainMenu instead"))
            << stored;
    }
}

TEST_F(SceneFlowTest, StoreBackReturnsToWhereItWasOpenedFrom) {
    // Two origins are needed: a Back button that led to a fixed scene would pass with one of them.
    for (const std::string& from : {SceneNames::MainMenu, SceneNames::LevelSelection}) {
        Open(from);
        Press("Store");
        ASSERT_GT(SecondsUntil(SceneNames::Store), 0) << from;
        EXPECT_EQ(jam::Prefs::GetString("StoreBackScene"), from);
        Press("Back");
        EXPECT_GT(SecondsUntil(from), 0) << from;
    }
}

TEST_F(SceneFlowTest, MenuButtonsReachEveryScreenAndBack) {
    struct Case {
        const char* button;
        std::string target;
        // Buttons pressed in this order to get back to the main menu; each has to be on screen
        // within the second that Press waits.
        std::vector<const char*> back;
        double settle;  // seconds before the first press
    } cases[] = {
        // A first level shows its help screen after 3 s; it is then left through the pause
        // screen, giving up.
        {"Play", SceneNames::Gameplay, {"GotIt", "PauseButton", "Leave", "GiveUp"}, 3},
        {"Levels", SceneNames::LevelSelection, {"Back"}, 0},
    };
    for (const Case& c : cases) {
        Open(SceneNames::MainMenu);
        Press(c.button);
        ASSERT_GT(SecondsUntil(c.target), 0) << c.button;
        // Adds to the second inside Press: "GotIt" is looked up 3 + 1 = 4 s after the gameplay
        // scene appears, past the 3 s at which the help screen shows.
        StepSeconds(c.settle);
        for (const char* b : c.back) Press(b);
        EXPECT_GT(SecondsUntil(SceneNames::MainMenu), 0) << c.back.back();
    }
}

// A bare loading screen: a cover, a loader and optionally the ad slot.
class LoaderTest : public EngineTest {
protected:
    LoaderTest() {
        engine().scenes().Register("Target", [](jam::Scene&) {});
        // The builder runs anew on each load and reads the fixture's flags at that moment, so a
        // test has to set them before it calls Begin.
        engine().scenes().Register("Loader", [this](jam::Scene&) {
            Object* coverObject = Object::Create("Cover");
            if (coverGroup) coverObject->AddComponent<jam::CanvasGroup>()->alpha = 1;
            auto* fade = coverObject->AddComponent<UIFade>();
            fade->FadeSpeed = fadeSpeed;
            loader = Object::Create("Loader")->AddComponent<ASyncSceneLoader>();
            loader->BlackGui = fade;
            loader->LoadingPercentage = Object::Create("Percent")->AddComponent<jam::Text>();
            loader->ShowBlackOutAtEnd = showBlackOut;
            if (withAd) {
                ad = Object::Create("Ad")->AddComponent<LoadingScreenAdvertisementManager>();
                ad->DisplayAdvertisementDuringLoading = true;
                ad->WaitForAdCloseTo = true;
            }
        });
    }
    void Begin() {
        engine().scenes().LoadScene("Loader");
        // The scene is built in this step, and only then does `loader` point to the component used
        // next.
        Step();
        loader->DemoSceneLoadAsync("Target");
    }
    bool showBlackOut = true, withAd = false, coverGroup = true;
    float fadeSpeed = 1.5f;
    // Both are set by the scene builder and belong to its scene, so they must not be used once
    // "Target" is active. `ad` stays null unless withAd is set.
    ASyncSceneLoader* loader = nullptr;
    LoadingScreenAdvertisementManager* ad = nullptr;
};

TEST_F(LoaderTest, WithoutBlackOutActivationIsAllowedInTheFirstFrameAtHalfProgress) {
    showBlackOut = false;
    Begin();
    float coverAlpha = 1;
    bool sawAllow = false;
    while (engine().scenes().activeName() == "Loader") {
        // The flag is sampled on both sides of the step to find the very frame in which it turns
        // on, and the progress is the value from just before that frame.
        bool allowed = loader->async && loader->async->allowSceneActivation;
        float progress = loader->GetLoadingProgress();
        coverAlpha = loader->BlackGui->GetAlpha();
        Step();
        // The loader went away with its scene, so the loop has to end before touching it again.
        if (engine().scenes().activeName() != "Loader") break;
        bool nowAllowed = loader->async && loader->async->allowSceneActivation;
        if (nowAllowed && !allowed) {
            sawAllow = true;
            EXPECT_GE(progress, 0.5f);
            // Together with the line above this allows 0.50 up to just under 0.54. A loader that
            // held the switch back until 0.6 would fail here.
            EXPECT_LT(progress - 0.5f, 0.04f);  // one frame of load progress
        }
    }
    EXPECT_TRUE(sawAllow);
    EXPECT_EQ(engine().scenes().activeName(), "Target");
    EXPECT_LT(coverAlpha, 1.f);  // the cover was never brought back
}

// A pause left the game clock slowed: the loader restarts it, and its percentage label follows
// the load frame by frame.
TEST_F(LoaderTest, ASlowedClockIsRestartedAndThePercentageFollowsTheLoad) {
    showBlackOut = false;
    engine().scenes().LoadScene("Loader");
    Step();
    jam::Time::SetTimeScale(0.01f);
    loader->DemoSceneLoadAsync("Target");
    // Checked without a step in between: the call itself restores the clock, it does not leave
    // that to a later frame.
    EXPECT_EQ(jam::Time::timeScale(), 1.f);
    jam::Text* percent = loader->LoadingPercentage.get();
    std::vector<int> shown;
    double t = 0;
    while (engine().scenes().activeName() == "Loader" && t < 10) {
        const int v = std::stoi(percent->text);
        // Only changes are recorded: labels 0, 0, 12, 12, 30 would give 0, 12, 30.
        if (shown.empty() || shown.back() != v) shown.push_back(v);
        Step();
        t += kDt;
    }
    EXPECT_EQ(engine().scenes().activeName(), "Target");
    ASSERT_GE(shown.size(), 3u);  // 0, then at least two values on the way
    EXPECT_EQ(shown.front(), 0);
    EXPECT_GE(shown.back(), 50);
    // Neighbours already differ by the way they were recorded, so what this rules out is a
    // percentage that drops.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
}

// A cover that can never turn opaque would hold the loading screen for ever.
TEST_F(LoaderTest, ACoverThatCannotFadeIsReportedAndTheSwitchGoesAhead) {
    struct Case {
        bool group;
        float speed;
        const char* why;
    } cases[] = {{true, 0.f, "its fade speed is not positive"},
                 {false, 1.5f, "it has no canvas group"}};
    for (const Case& c : cases) {
        coverGroup = c.group;
        fadeSpeed = c.speed;
        log_.Clear();
        Begin();
        // The cover is built with alpha 1, which would pass as closed without any fade. The case
        // without a canvas group has no alpha to set and skips this.
        if (c.group) loader->BlackGui->SetAlpha(0);  // revealed, and unable to cover again
        StepSeconds(5);
        EXPECT_EQ(engine().scenes().activeName(), "Target") << c.why;
        // Exactly one line over 5 s of frames: the problem is reported once, not in every frame
        // that finds the cover stuck.
        EXPECT_EQ(log_.Count(std::string("Loading screen: the black cover cannot fade (") + c.why +
                             "); switching without it"),
                  1)
            << log_.Joined();
    }
}

TEST_F(LoaderTest, TheAdGateHoldsAtFullCoverUntilTheAdIsClosed) {
    withAd = true;
    Begin();
    // Far longer than the delay and the fade need, so only the open ad can still be holding the
    // scene.
    StepSeconds(6);
    EXPECT_EQ(engine().scenes().activeName(), "Loader");
    EXPECT_TRUE(ad->isAdDisplayed);
    EXPECT_TRUE(log_.HasLine("Display Ad HERE"));
    EXPECT_EQ(loader->BlackGui->GetAlpha(), 1.f);
    ad->AdvertisementDidClosed();
    Step(2);
    EXPECT_EQ(engine().scenes().activeName(), "Target");
}

TEST_F(LoaderTest, TheAdSlotIsDoneAtItsProgressUnlessItWaitsForClose) {
    // A disabled slot is done at once, whatever its other settings. An enabled one that does not
    // wait becomes done somewhere between progress 0.4 and 0.5, and one that waits is not done at
    // 0.5 because no ad has been closed.
    struct Case {
        bool enabled, waitForClose;
        float progress;
        bool done;
    } cases[] = {
        {false, true, 0.f, true},
        {true, false, 0.4f, false},
        {true, false, 0.5f, true},
        {true, true, 0.5f, false},
    };
    for (const Case& c : cases) {
        auto* slot = Object::Create("Slot")->AddComponent<LoadingScreenAdvertisementManager>();
        slot->DisplayAdvertisementDuringLoading = c.enabled;
        slot->WaitForAdCloseTo = c.waitForClose;
        auto* l = Object::Create("L")->AddComponent<ASyncSceneLoader>();
        // A bare operation with a fixed progress stands in for a running load, so the slot can be
        // tested at an exact value.
        l->async = std::make_shared<jam::AsyncOperation>();
        l->async->progress = c.progress;
        slot->Loader = l;
        Step();
        EXPECT_EQ(slot->IsDone(), c.done) << c.enabled << c.waitForClose << c.progress;
    }
}

// A named function because the scene has to be registered twice, before and after the restart.
void BuildIntro(jam::Scene&) {
    Object* hint = Object::Create("Hint");
    Object::Create("Marker")->AddComponent<FirstTimeSceneLoad>()->OnLoad = hint;
}

TEST_F(SceneFlowTest, FirstTimeSceneLoadShowsItsObjectOnTheFirstVisitOnly) {
    engine().scenes().Register("Intro", BuildIntro);
    Open("Intro");
    Step();
    EXPECT_NE(Object::Find("Hint"), nullptr);
    // The visit is recorded under the scene's own name, and this is what the second visit finds
    // after the restart.
    EXPECT_EQ(jam::Prefs::GetInt("Intro"), 1);
    Open(SceneNames::MainMenu);
    Restart();
    // Scene registrations do not outlast a restart while preferences do, so the hint stays away
    // because of the stored visit alone.
    engine().scenes().Register("Intro", BuildIntro);
    Open("Intro");
    Step();
    EXPECT_EQ(Object::Find("Hint"), nullptr);  // Find sees active objects only
}

}  // namespace
