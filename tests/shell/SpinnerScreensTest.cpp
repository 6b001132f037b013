#include <gtest/gtest.h>

#include <cmath>

#include "ads/MediationManager.h"
#include "game/flow/GameManager.h"
#include "harness/DailyRewardState.h"
#include "harness/Harness.h"
#include "meta/economy/Spinners.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Game.h"
#include "shell/SceneNames.h"

namespace SceneNames = jam::shell::SceneNames;
namespace Managers = jam::game::flow::Managers;

namespace jam::test {
namespace {

class SpinnerScreensTest : public EngineTest {
protected:
    SpinnerScreensTest() {
        DailyRewardAlreadyClaimed();
        Prefs::SetInt("PrivacyPolicy", 1);
        shell::RegisterGame(engine());
    }
    void Open(const std::string& scene) {
        engine().scenes().LoadScene(scene);
        StepSeconds(1.5);
    }
    static Object* Shown(const std::string& name) {
        Object* o = Object::Find(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    static void Click(const std::string& name) {
        Object* o = Shown(name);
        ASSERT_TRUE(o) << name;
        o->GetComponent<Button>()->onClick.Invoke();
    }
    void Back() {
        GetInput().PushKey(Key::Escape, true);
        Step();
        GetInput().PushKey(Key::Escape, false);
        Step();
    }
    // The coins of the cell the last spin stops on, as its label on the wheel shows them.
    int DrawnCellCoins() {
        std::string cell;
        for (const auto& e : log_.entries())
            if (e.text.rfind("My Color Index is ", 0) == 0) cell = e.text.substr(18);
        Object* label = cell.empty()
                            ? nullptr
                            : Object::Find("SpinWheelDialogue")->FindChild("Wheel/Cell" + cell);
        return label ? std::stoi(label->GetComponent<Text>()->text) : -1;
    }
};

TEST_F(SpinnerScreensTest, TheMenuWheelSpinsForFreeThreeTimesAndPaysItsCell) {
    Open(SceneNames::MainMenu);
    EXPECT_FALSE(Shown("SpinWheelDialogue"));
    Click("SpinButton");
    ASSERT_TRUE(Shown("SpinWheelDialogue"));
    EXPECT_EQ(Shown("FreeSpin")->FindChild("Count")->GetComponent<Text>()->text, "3");
    EXPECT_FALSE(Shown("VideoSpin"));
    Tap(Shown("FreeSpin"));
    const int cellCoins = DrawnCellCoins();
    StepSeconds(9);
    EXPECT_GT(cellCoins, 0);
    EXPECT_EQ(meta::keys::TotalCoins.Get(), cellCoins);
    EXPECT_EQ(
        Object::Find("SpinWheelDialogue")->FindChild("Balance/Coins")->GetComponent<Text>()->text,
        std::to_string(cellCoins));
    EXPECT_EQ(meta::keys::RouletteSpinnerFreeSpins.Get(), 2);
    Click("CloseSpin");
    EXPECT_FALSE(Shown("SpinWheelDialogue"));
}

// A game that quits while the wheel turns has the spin's coins already: they are credited at
// the press, and the wheel only shows them arrive.
TEST_F(SpinnerScreensTest, TheSpinsCoinsAreSavedAtThePressAndTheBackKeyClosesTheWheel) {
    Open(SceneNames::MainMenu);
    Tap(Shown("SpinButton"));
    Tap(Shown("FreeSpin"));
    const int cellCoins = DrawnCellCoins();
    ASSERT_GT(cellCoins, 0);
    // While it turns the back key neither closes the wheel nor asks to quit.
    Back();
    EXPECT_TRUE(Shown("SpinWheelDialogue"));
    EXPECT_FALSE(Shown("ExitDialogue"));
    Step(5);  // the prefs written in the frames since
    Restart();
    EXPECT_EQ(meta::keys::TotalCoins.Get(), cellCoins);
    EXPECT_EQ(meta::keys::RouletteSpinnerFreeSpins.Get(), 2);

    DailyRewardAlreadyClaimed();
    shell::RegisterGame(engine());
    Open(SceneNames::MainMenu);
    Tap(Shown("SpinButton"));
    ASSERT_TRUE(Shown("SpinWheelDialogue"));
    Back();
    EXPECT_FALSE(Shown("SpinWheelDialogue"));
    EXPECT_FALSE(Shown("ExitDialogue"));
}

// The spin a video pays for is the player's once the reward is earned, and the wheel turns
// only once the video is off the screen.
TEST_F(SpinnerScreensTest, AVideoPaidSpinTurnsOnceTheVideoHasClosed) {
    meta::keys::RouletteSpinnerFreeSpins.Set(0);
    Open(SceneNames::MainMenu);
    Tap(Shown("SpinButton"));
    Tap(Shown("VideoSpin"));
    Step(2);
    ASSERT_TRUE(ads::MediationManager::AnyFullScreenAdShowing());
    auto* spinner = Object::Find("SpinWheelDialogue")
                        ->FindChild("Wheel")
                        ->GetComponent<meta::RouletteSpinner>();
    StepSeconds(6);  // the video has run to its end and the reward is earned
    EXPECT_TRUE(ads::MediationManager::AnyFullScreenAdShowing());
    EXPECT_FALSE(spinner->spinning());
    EXPECT_EQ(meta::keys::RouletteSpinnerFreeSpins.Get(), 1);  // kept if the game quits now
    log_.Clear();
    Back();  // closes the video
    StepSeconds(0.5);
    EXPECT_FALSE(ads::MediationManager::AnyFullScreenAdShowing());
    EXPECT_TRUE(spinner->spinning());
    EXPECT_EQ(meta::keys::RouletteSpinnerFreeSpins.Get(), 0);
    EXPECT_EQ(meta::keys::TotalCoins.Get(), DrawnCellCoins());
}

TEST_F(SpinnerScreensTest, TheThirdLevelCompleteOffersACardAndTheNeedleABonusOnce) {
    Prefs::SetInt("CurrentLevel", 3);  // three levels done: the completion of the third
    Open(SceneNames::Gameplay);
    // The completion screen as the level flow shows it, over a slowed game.
    Object* screen = nullptr;
    for (auto& root : engine().scenes().active().roots())
        if (Object* o = root->FindChild("GameCompleteScreen")) screen = o;
    ASSERT_TRUE(screen);
    screen->SetActive(true);
    StepSeconds(1);
    ASSERT_TRUE(Shown("RandomCardScreen"));
    EXPECT_FALSE(Shown("CloseCards"));
    Click("ClaimCard1");
    const std::string result = Shown("RandomCardResult")->GetComponent<Text>()->text;
    EXPECT_EQ(result.rfind("Congratulations You Have Recieved ", 0), 0u) << result;
    EXPECT_FALSE(Shown("ClaimCard0"));
    Click("CloseCards");
    EXPECT_FALSE(Shown("RandomCardScreen"));

    // The needle slides along the bar while the screen is up.
    Object* needle = screen->FindChild("BonusNeedle/Bar/Track/Needle");
    ASSERT_TRUE(needle);
    auto* rt = needle->GetComponent<RectTransform>();
    ASSERT_TRUE(rt);
    const float x0 = rt->anchoredPosition.x;
    StepSeconds(0.3);
    EXPECT_NEAR(std::fabs(rt->anchoredPosition.x - x0), 0.3f * 700, 30);  // either way

    // STOP pays the level's reward times the cell under the needle on top, once.
    Managers::GameManager::Instance->LevelCompleteReward = 40;
    auto* bonus = screen->FindChild("BonusNeedle")->GetComponent<meta::CellMoverRewardsManager>();
    const int before = meta::keys::TotalCoins.Get();
    const int64_t expected = 40 * bonus->Multiplier();
    ASSERT_GE(expected, 40);
    Click("BonusStop");
    EXPECT_FALSE(Shown("BonusStop"));
    StepSeconds(3);
    EXPECT_EQ(meta::keys::TotalCoins.Get(), before + expected);
}

}  // namespace
}  // namespace jam::test
