#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "meta/economy/CoinReward.h"
#include "meta/economy/CoinsDiamondsDisplayCount.h"
#include "meta/economy/LevelBasedCoinClaim.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using jam::meta::CoinReward;
using jam::meta::CoinsDiamondsDisplayCount;
using jam::meta::LevelBasedCoinClaim;

namespace {

using jam::Object;
using jam::test::EngineTest;

// A payout screen: a pile of coins in the middle flying to a counter at the top.
class CoinRewardTest : public EngineTest {
protected:
    CoinRewardTest() {
        Object* canvas = &jam::test::MakeCanvas()->object();
        counterLabel = jam::test::MakeRect(canvas, "Counter", {0, 800}, {300, 100})
                           ->object()
                           .AddComponent<jam::Text>();
        pile = &jam::test::MakeRect(canvas, "Pile", {0, 0}, {400, 400})->object();
        for (int i = 0; i < coins; ++i) {
            auto* c = jam::test::MakeImage(pile, "Coin", {-100.f + 50 * i, 0}, {60, 60});
            c->object().transform.localScale = {0, 0, 1};
        }
        reward = canvas->AddComponent<CoinReward>();
        reward->pileOfCoins = pile;
        reward->counter = counterLabel;
        reward->tragetPos = &counterLabel->object();
        reward->OnCountCoinsDone.Add([this] { ++done; });
        Step();
    }
    void Pay(int from, int to) {
        reward->fromCoins = from;
        reward->toCoins = to;
        reward->CountCoins();
    }
    int coins = 4;
    jam::Text* counterLabel;
    Object* pile;
    CoinReward* reward;
    int done = 0;
};

TEST_F(CoinRewardTest, TheCountEndsOnToCoinsAndCreditsTheAmountOnceToTheCurrentBalance) {
    jam::Prefs::SetInt("TotalCoins", 100);
    reward->SavesToBalance = true;
    Pay(100, 150);
    // Another payout lands while the animation runs; it must not be overwritten.
    jam::Prefs::SetInt("TotalCoins", 130);
    StepSeconds(0.5);
    EXPECT_EQ(done, 0);
    StepSeconds(3);
    EXPECT_EQ(counterLabel->text, "150");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(pile->activeSelf());
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 180);
    reward->SaveCoins();  // a scene that also wired the save credits nothing more
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 180);
    EXPECT_NEAR(counterLabel->object().transform.localScale.x, 1.f, 1e-4f);  // pulse stopped
}

TEST_F(CoinRewardTest, LeavingTheScreenMidCountCreditsThePayoutOnce) {
    reward->SavesToBalance = true;
    Pay(0, 500);
    StepSeconds(0.5);
    EXPECT_FALSE(reward->counting());  // the coins still fly
    StepSeconds(0.7);
    ASSERT_TRUE(reward->counting());  // the first coin has landed; the count is under way
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 0);
    reward->object().SetActive(false);
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 500);
    reward->object().SetActive(true);
    StepSeconds(3);
    Object::Destroy(&reward->object());
    Step();
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 500);
}

TEST_F(CoinRewardTest, ALevelCoinCounterNeverTouchesTheBalance) {
    jam::Prefs::SetInt("TotalCoins", 70);
    Pay(0, 30);
    StepSeconds(4);
    EXPECT_EQ(counterLabel->text, "30");
    EXPECT_EQ(done, 1);
    Object::Destroy(&reward->object());
    Step();
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 70);
}

TEST_F(CoinRewardTest, EqualValuesFinishOnTheFirstUpdateAndTheFlightHalvesAtDoubleSpeed) {
    Pay(40, 40);
    StepSeconds(1.2);  // the first coin lands after 0.3 + 0.8 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(counterLabel->text, "40");

    done = 0;
    reward->speed = 2;
    reward->initialized = false;  // take the speed into the captured timings
    Pay(0, 10);
    StepSeconds(0.5);
    EXPECT_FALSE(reward->counting());
    StepSeconds(0.1);  // 0.15 + 0.4 s at double speed: the first coin lands
    Step();
    EXPECT_TRUE(reward->counting());
    EXPECT_NE(counterLabel->text, "40");
    StepSeconds(1.5);
    EXPECT_FALSE(reward->counting());
    EXPECT_EQ(counterLabel->text, "10");
}

// A second payout starts while the first one counts: the first is credited and stopped, and
// its count does not end the second (hide the pile, report it done) before its own count does.
TEST_F(CoinRewardTest, ANewPayoutStopsTheRunningCountAndEndsOnItsOwn) {
    reward->SavesToBalance = true;
    Pay(0, 100);
    StepSeconds(1.3);
    ASSERT_TRUE(reward->counting());
    Pay(100, 300);
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 100);  // the first, credited as it was replaced
    EXPECT_FALSE(reward->counting());
    StepSeconds(1.0);  // the first count would have ended here
    EXPECT_TRUE(pile->activeSelf());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 100);
    StepSeconds(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(counterLabel->text, "300");
    EXPECT_FALSE(pile->activeSelf());
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 300);
}

TEST_F(EngineTest, APileWithoutCoinsNeverStartsTheCount) {
    Object* pile = Object::Create("Pile");
    auto* r = Object::Create("R")->AddComponent<CoinReward>();
    int done = 0;
    r->OnCountCoinsDone.Add([&] { ++done; });
    r->pileOfCoins = pile;
    r->toCoins = 10;
    r->CountCoins();
    StepSeconds(3);
    EXPECT_EQ(done, 0);
}

TEST_F(EngineTest, BalanceLabelsFollowTheBalanceWithinAFrame) {
    auto* coins = Object::Create("C")->AddComponent<jam::Text>();
    auto* display = Object::Create("D")->AddComponent<CoinsDiamondsDisplayCount>();
    display->CoinsCountDisplay = coins;
    Step();
    EXPECT_EQ(coins->text, "0");
    jam::Prefs::SetInt("TotalCoins", 1200);
    Step();
    EXPECT_EQ(coins->text, "1200");
}

TEST_F(EngineTest, ALevelBasedClaimPaysOnceAndOnlyWhenUnlocked) {
    struct Case {
        int currentLevel;
        bool paid;
    } cases[] = {{4, false}, {5, true}};
    for (const Case& c : cases) {
        jam::Prefs::DeleteKey("LevelBasedCoinClaim");
        jam::Prefs::SetInt("TotalCoins", 0);
        jam::Prefs::SetInt("CurrentLevel", c.currentLevel);
        Object* cell = Object::Create("Cell");
        Object* locked = Object::Create("Locked", cell);
        Object* claim = Object::Create("Claim", cell);
        Object* claimed = Object::Create("Claimed", cell);
        auto* amount = Object::Create("Amount", cell)->AddComponent<jam::Text>();
        engine().BeginBuild();
        auto* item = cell->AddComponent<LevelBasedCoinClaim>();
        item->Level = 5;
        item->Reward = 300;
        item->Ammount = amount;
        item->NonConsumableLockedImage = locked;
        item->NonConsumablePurchasedImage = claim;
        item->Selected = claimed;
        engine().EndBuild();
        EXPECT_EQ(amount->text, "300");
        EXPECT_EQ(locked->activeSelf(), !c.paid);
        item->Claim();
        item->Claim();  // a second tap
        EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), c.paid ? 300 : 0) << c.currentLevel;
        if (c.paid) {
            EXPECT_FALSE(claim->activeSelf());
            EXPECT_TRUE(claimed->activeSelf());
        }
        Object::Destroy(cell);
        Step();
    }
}

}  // namespace
