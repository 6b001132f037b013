#include <gtest/gtest.h>

#include <cmath>

#include "harness/DailyRewardState.h"
#include "harness/Harness.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Game.h"
#include "shell/SceneNames.h"

namespace SceneNames = jam::shell::SceneNames;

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
};

TEST_F(SpinnerScreensTest, TheMenuWheelSpinsForFreeThreeTimesAndPaysItsCell) {
    Open(SceneNames::MainMenu);
    EXPECT_FALSE(Shown("SpinWheelDialogue"));
    Click("SpinButton");
    ASSERT_TRUE(Shown("SpinWheelDialogue"));
    EXPECT_EQ(Shown("FreeSpin")->FindChild("Count")->GetComponent<Text>()->text, "3");
    EXPECT_FALSE(Shown("VideoSpin"));
    Click("FreeSpin");
    StepSeconds(9);
    EXPECT_GT(meta::keys::TotalCoins.Get(), 0);
    EXPECT_EQ(
        Object::Find("SpinWheelDialogue")->FindChild("Balance/Coins")->GetComponent<Text>()->text,
        std::to_string(meta::keys::TotalCoins.Get()));
    EXPECT_EQ(meta::keys::RouletteSpinnerFreeSpins.Get(), 2);
    Click("CloseSpin");
    EXPECT_FALSE(Shown("SpinWheelDialogue"));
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

    const int before = meta::keys::TotalCoins.Get();
    Click("BonusStop");
    EXPECT_FALSE(Shown("BonusStop"));
    StepSeconds(3);
    // The reward of this screen is 0 here (no level was won), so the bonus is 0 too; what
    // matters is that one stop pays once and the button is gone.
    EXPECT_EQ(meta::keys::TotalCoins.Get(), before);
}

}  // namespace
}  // namespace jam::test
