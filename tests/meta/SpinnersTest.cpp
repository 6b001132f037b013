/*
 * Exercises the reward machines: a roulette wheel, two needle bonuses and random card gifts. A
 * machine picks a cell or an entry, a rewards component turns that into a payout, and the tests
 * read the balance back through the progress keys. Timed parts are driven by stepping the engine
 * with game time stopped or slowed, which shows that they run on real time. Random results are
 * made predictable either by copying the engine's generator before a spin or by leaving one
 * possible outcome. Several tests ask for the same payout twice to show that it is credited once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "meta/economy/CoinReward.h"
#include "meta/economy/EconomyConfig.h"
#include "meta/economy/Spinners.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace jam::meta {
namespace {

using test::EngineTest;

// A wheel of ten coin cells paying 10 × (cell + 1), with its counter, on a paused game.
class WheelTest : public EngineTest {
protected:
    WheelTest() {
        Object* canvas = &test::MakeCanvas()->object();
        screen = &test::MakeRect(canvas, "Screen", {0, 0}, {900, 1400})->object();
        Object* wheel = &test::MakeRect(screen, "Wheel", {0, 0}, {600, 600})->object();
        spinner = wheel->AddComponent<RouletteSpinner>();
        spinner->FreeSpinsAllowed = 3;
        spinner->FreeSpinButton = test::MakeButton(screen, "Free", {0, -500}, {300, 100});
        spinner->WatchVideoSpinButton = test::MakeButton(screen, "Video", {0, -500}, {300, 100});
        rewards = wheel->AddComponent<RouletteSpinnerRewardsManager>();
        rewards->Spinner = spinner;
        for (int i = 0; i < 10; ++i) {
            DailyReward r;
            r.CoinsToGive = 10 * (i + 1);
            rewards->Rewards.push_back(r);
        }
        Object* pile = &test::MakeRect(screen, "Pile", {0, 0}, {100, 100})->object();
        test::MakeImage(pile, "Coin", {0, 0}, {40, 40});
        auto* counter =
            test::MakeRect(screen, "Counter", {0, 600}, {200, 80})->object().AddComponent<Text>();
        payout = screen->AddComponent<CoinReward>();
        payout->pileOfCoins = pile;
        payout->counter = counter;
        payout->tragetPos = &counter->object();
        rewards->coinRewardAnimation = payout;
        // This link carries the end of a spin to the rewards manager, which then looks up the cell
        // and pays.
        spinner->OnSpinComplete += [this] { rewards->SpinnerDidSpin(); };
        Step();
        engine().SetTimeScale(0);  // the wheel runs on real time
    }
    // The draw the next spin will make, from a copy of the engine's generator.
    int NextDraw() {
        // Drawing from the copy leaves the engine's generator where it was. The call has to come
        // right before the press, and the range has to match the wheel's own, or the predicted
        // draw and the real one drift apart.
        Rng copy = engine().random();
        return copy.Range(50, 61);
    }
    Object* screen;
    RouletteSpinner* spinner;
    RouletteSpinnerRewardsManager* rewards;
    CoinReward* payout;
};

TEST_F(WheelTest, DrawsStopOnTheirCellsAndTheWheelTurnsAsFarAsTheDraw) {
    struct Case {
        int draw, cell;
    };
    // The cell is the draw modulo the cell count, so 50 and 60 both land on cell 0. A negative
    // draw wraps upwards: -3 on ten cells gives 7.
    for (Case c : {Case{50, 0}, Case{51, 1}, Case{55, 5}, Case{59, 9}, Case{60, 0}, Case{-3, 7}})
        EXPECT_EQ(RouletteSpinner::CellOfDraw(c.draw, 10), c.cell) << c.draw;
    EXPECT_EQ(RouletteSpinner::CellOfDraw(35, 7), 0);  // no rounding short of a whole turn
    // A wheel without cells answers 0 instead of dividing by zero.
    EXPECT_EQ(RouletteSpinner::CellOfDraw(5, 0), 0);

    const int a = NextDraw();
    spinner->FreeSpinDidPressed();
    EXPECT_TRUE(spinner->spinning());
    EXPECT_FALSE(spinner->FreeSpinButton->interactable);
    // Long enough for the wheel to come to rest.
    StepSeconds(8.2);
    EXPECT_FALSE(spinner->spinning());
    EXPECT_EQ(spinner->index, a % 10);
    const float z = spinner->transform().localEulerAngles().z;
    // Ten cells take 36 degrees each, so a draw of 53 stops on cell 3 at 108 degrees. The
    // remainder drops whole turns and folds the difference to within half a turn of zero; an angle
    // of 359.8 for cell 0 therefore counts as 0.2 off, not as almost a full turn.
    EXPECT_NEAR(std::remainder(z - 36.f * static_cast<float>(a % 10), 360.f), 0.f, 0.5f);
}

TEST_F(WheelTest, ThreeFreeSpinsThenTheVideoButtonAndNeverBelowZero) {
    EXPECT_EQ(keys::RouletteSpinnerFreeSpins.Get(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(spinner->FreeSpinButton->object().activeSelf());
        spinner->FreeSpinDidPressed();
        // Twelve seconds outlast the spin, so the next press does not meet a turning wheel.
        StepSeconds(12);
    }
    EXPECT_EQ(keys::RouletteSpinnerFreeSpins.Get(), 0);
    EXPECT_FALSE(spinner->FreeSpinButton->object().activeSelf());
    EXPECT_TRUE(spinner->WatchVideoSpinButton->object().activeSelf());
    spinner->FreeSpinDidPressed();
    EXPECT_FALSE(spinner->spinning());
    // A count already below zero is brought back to 0 by the next use, not lowered to -5.
    keys::RouletteSpinnerFreeSpins.Set(-4);
    spinner->ConsumeFreeSpin();
    EXPECT_EQ(keys::RouletteSpinnerFreeSpins.Get(), 0);
    // A video spin needs no free spin: the count is 0 here and the wheel still turns.
    spinner->WatchVideoSpinDidPressed();
    EXPECT_TRUE(spinner->spinning());
}

TEST_F(WheelTest, ACoinCellIsCreditedOnceEvenWhenTheScreenIsLeftMidCount) {
    Prefs::SetInt("TotalCoins", 1000);
    const int a = NextDraw();
    spinner->FreeSpinDidPressed();
    spinner->FreeSpinDidPressed();  // a second press while it turns does nothing
    // Just past the stop, while the coins are still being counted up. A longer wait could let the
    // animation finish, and leaving midway would no longer be tested.
    StepSeconds(8.05);
    EXPECT_EQ(keys::RouletteSpinnerFreeSpins.Get(), 2);
    EXPECT_TRUE(payout->running());
    Object::Destroy(screen);  // the player leaves while the coins fly
    Step(2);
    // Cell n pays 10 × (n + 1): a draw of 57 stops on cell 7, pays 80 and leaves 1080. The credit
    // must survive the loss of the screen that holds both the wheel and the animation.
    EXPECT_EQ(keys::TotalCoins.Get(), 1000 + 10 * (a % 10 + 1));
}

TEST_F(WheelTest, ACellThatIsNotCoinsPaysNothingAndFreesTheButtons) {
    for (auto& r : rewards->Rewards) r.Reward = RewardType::Diamonds;
    // The draw decides whether the spin meets a diamond cell or a cell from 4 to 9, which now has
    // no entry. Both must end the same way, so the draw is not predicted here.
    rewards->Rewards.resize(4);  // and a wheel cell with no entry pays nothing either
    spinner->FreeSpinDidPressed();
    StepSeconds(8.2);
    EXPECT_EQ(keys::TotalCoins.Get(), 0);
    EXPECT_TRUE(spinner->FreeSpinButton->interactable);
}

class NeedleTest : public EngineTest {};

TEST_F(NeedleTest, CellIndexTablesAreClampedAndNeverDivideByZero) {
    struct Case {
        float x, start, end;
        int cells, index;
    };
    // Ten cells over 500 units are 50 wide, and a border belongs to the cell after it: 49.9 is
    // cell 0, 50 is cell 1. Position 500 would come out as 10 and is held at 9. An empty span, a
    // cell count of zero or less, and a position that is not a number all give 0.
    const Case cases[] = {
        {0, 0, 500, 10, 0},   {49.9f, 0, 500, 10, 0}, {50, 0, 500, 10, 1},  {450, 0, 500, 10, 9},
        {500, 0, 500, 10, 9}, {620, 0, 500, 10, 9},   {-20, 0, 500, 10, 0}, {10, 0, 0, 10, 0},
        {10, 0, 500, 0, 0},   {10, 0, 500, -3, 0},    {NAN, 0, 500, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellMover::IndexAt(c.x, c.start, c.end, c.cells), c.index) << c.x;

    Object* needle = Object::Create("Needle");
    auto* half = Object::Create("Half")->AddComponent<HalfRouletteSpinner>();
    half->Needle = needle;
    // The needle sweeps down from 90 to -90 degrees in ten cells of 18. At 73 it has covered 17
    // degrees and is still in cell 0; at 71.9 it has covered 18.1 and is in cell 1. The far end,
    // -90, would be cell 10 and is held at 9.
    for (auto [angle, index] :
         {std::pair{90.f, 0}, {73.f, 0}, {71.9f, 1}, {0.f, 5}, {-89.f, 9}, {-90.f, 9}}) {
        needle->transform.SetLocalEulerAngles({0, 0, angle});
        EXPECT_EQ(half->GetIndexFromNeedle(), index) << angle;
    }
    // Stopped over cell 5 with 30 level coins and x3 there: 90 coins, paid once.
    auto* halfRewards = half->object().AddComponent<HalfRouletteSpinnerRewardsManager>();
    halfRewards->halfRouletteSpinner = half;
    halfRewards->multipliers = {1, 1, 1, 1, 1, 3, 1, 1, 1, 1};
    halfRewards->LevelCoins = [] { return 30.f; };
    needle->transform.SetLocalEulerAngles({0, 0, 0});
    halfRewards->GiveRewardNow();
    halfRewards->GiveRewardNow();
    EXPECT_EQ(keys::TotalCoins.Get(), 90);

    // These checks come last because they spoil the needle's set-up for anything after them.
    half->MaxAngle = half->StartAngle;  // no span
    EXPECT_EQ(half->GetIndexFromNeedle(), 0);
    half->CellCount = 0;
    EXPECT_EQ(half->GetIndexFromNeedle(), 0);
}

TEST_F(NeedleTest, TheBonusNeedleMovesOnRealTimeAndPaysOncePerStop) {
    Object* bar = Object::Create("Bar");
    Object* needle = Object::Create("Needle", bar);
    auto* mover = bar->AddComponent<CellMover>();
    mover->Needle = needle;
    mover->endPosition = 700;
    mover->CellCount = 7;
    auto* rewards = bar->AddComponent<CellMoverRewardsManager>();
    rewards->cellMover = mover;
    rewards->multipliers = {1, 2, 3, 5, 3, 2, 1};
    rewards->LevelCompleteReward = [] { return 40; };
    auto* label = test::MakeRect(&test::MakeCanvas()->object(), "x", {0, 0}, {10, 10})
                      ->object()
                      .AddComponent<Text>();
    rewards->MultipliedText = label;
    // On game time, half a second would move the needle by next to nothing at this scale. Reaching
    // the middle below shows that it follows real time.
    engine().SetTimeScale(0.01f);  // the level complete screen sits over a slowed game
    Step();
    StepSeconds(0.5);
    EXPECT_NEAR(needle->transform.localPosition.x, 350, 12);
    // Seven cells over 700 units are 100 wide, so about 350 lies in cell 3, whose multiplier is 5.
    EXPECT_EQ(mover->index, 3);
    Step();
    EXPECT_EQ(label->text, "x5");
    Prefs::SetInt("TotalCoins", 100);
    rewards->GiveRewardNow();
    rewards->GiveRewardNow();
    // The level reward of 40 times 5 is 200, on top of the 100 already held. A second credit would
    // have made it 500.
    EXPECT_EQ(keys::TotalCoins.Get(), 300);  // no animation: credited at once, once
    const float stoppedAt = needle->transform.localPosition.x;
    StepSeconds(0.3);
    // Compared exactly, because a needle that has paid must not move at all.
    EXPECT_EQ(needle->transform.localPosition.x, stoppedAt);

    rewards->multipliers = {-7};  // a negative multiplier pays nothing
    EXPECT_EQ(rewards->Multiplied(), 0);
}

class CardGiftTest : public EngineTest {
protected:
    CardGiftTest() {
        for (int i = 0; i < 3; ++i) {
            ProductInfo p;
            p.ProductId = i;
            p.ProductName = "Look " + std::to_string(i);
            config->Products.push_back(p);
        }
        // The config is installed for the whole process, so the destructor has to take it out
        // again before another test runs. The member's initialiser has already run when the
        // constructor body fills it.
        EconomyConfig::Use(config);
    }
    ~CardGiftTest() override { EconomyConfig::Use(nullptr); }
    std::shared_ptr<EconomyConfig> config = std::make_shared<EconomyConfig>();
};

TEST_F(CardGiftTest, TheTierFollowsTheLevelReachedAndIsClamped) {
    struct Case {
        int s, n, tiers, tier;
    };
    // The tier is the level times the tier count, divided by the number of levels and rounded
    // down: 5 × 4 / 20 is 1, and 19 × 4 / 20 is 3. Level 20 would give 4 and is held at the last
    // tier. Negative levels, no levels and no tiers all give 0.
    for (Case c : {Case{5, 20, 4, 1}, Case{0, 20, 4, 0}, Case{19, 20, 4, 3}, Case{20, 20, 4, 3},
                   Case{90, 20, 4, 3}, Case{-5, 20, 4, 0}, Case{5, 0, 4, 0}, Case{5, 20, 0, 0}})
        EXPECT_EQ(RandomCardGiftGenerator::TierFor(c.s, c.n, c.tiers), c.tier)
            << c.s << "/" << c.n << " of " << c.tiers;
}

TEST_F(CardGiftTest, ADrawNeverLoopsAndGivesOnlyWhatCanStillBeGiven) {
    RandomCardTier off;
    off.GiveProduct = off.GiveCoins = off.GiveDiamonds = false;
    EXPECT_EQ(off.GiveRandomGift(), "No Gift");

    RandomCardTier empty;  // every kind on, every list empty
    EXPECT_EQ(empty.GiveRandomGift(), "No Gift");

    RandomCardTier looks;
    looks.GiveCoins = looks.GiveDiamonds = false;
    // Looks 0 and 2 are made owned below and 17 is not in the config, which leaves look 1 as the
    // one possible draw.
    looks.ProductIds = {0, 1, 2, 17};
    keys::Product.Set(0, 1);
    keys::Product.Set(2, 1);
    EXPECT_EQ(looks.GiveRandomGift(), "Congratulations You Have Recieved Look 1");
    EXPECT_EQ(keys::Product.Get(1), 1);
    // The answer differs from the one for an empty list: there are entries here, but none can
    // still be given.
    EXPECT_EQ(looks.GiveRandomGift(), "No Gift Left");

    RandomCardTier coins;
    coins.GiveProduct = coins.GiveDiamonds = false;
    // A negative amount is announced and paid as 0, so a gift cannot take coins away.
    coins.Coins = {-50};
    EXPECT_EQ(coins.GiveRandomGift(), "Congratulations You Have Recieved 0 Coins");
    EXPECT_EQ(keys::TotalCoins.Get(), 0);
    coins.Coins = {25};
    coins.GiveRandomGift();
    EXPECT_EQ(keys::TotalCoins.Get(), 25);
}

TEST_F(CardGiftTest, OneGiftPerCardScreen) {
    auto* gen = Object::Create("Cards")->AddComponent<RandomCardGiftGenerator>();
    RandomCardTier t;
    t.GiveProduct = t.GiveCoins = false;
    t.Diamonds = {3};
    gen->Tiers = {t};
    Prefs::SetInt("TotalLevels", 10);
    gen->GiveRandomGiftWithSelectedLevel();
    // The second call must add nothing, or the total below would be 6.
    gen->GiveRandomGiftWithSelectedLevel();
    EXPECT_EQ(keys::TotalDiamonds.Get(), 3);
    EXPECT_EQ(gen->LastMessage, "Congratulations You Have Recieved 3 Diamonds");
}

}  // namespace
}  // namespace jam::meta
