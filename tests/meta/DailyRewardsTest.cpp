/*
 * Tests the daily reward from stored state to payout, with the wall clock set to noon. The handler
 * reads the last claim time and the next day's index, repairs what it can't use, and publishes the
 * claimable day, or -1 for none. The dialogue takes that day and pays it on a claim, which also
 * stores the new time and index. Tests therefore write the keys first and create the handler or
 * dialogue afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdInitializer.h"
#include "harness/Harness.h"
#include "meta/economy/DailyRewardDialogueHandler.h"
#include "meta/economy/DailyRewardsHandler.h"
#include "meta/economy/EconomyConfig.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"

namespace jam::meta {
namespace {

using test::EngineTest;

// Only the field that belongs to the kind is filled in; the other two keep their defaults. For a
// product the amount is its index in the product list, so 0 means the first one.
DailyReward Day(RewardType kind, int amount) {
    DailyReward d;
    d.Reward = kind;
    if (kind == RewardType::Coins) d.CoinsToGive = amount;
    if (kind == RewardType::Diamonds) d.DiamondsToGive = amount;
    if (kind == RewardType::Product) d.ProductIdToGive = amount;
    return d;
}

// A handler and a dialogue without cells, on a configuration of our own.
class DailyRewardsMetaTest : public EngineTest {
protected:
    // Sets up three days (50 coins, product 0, 5 diamonds) and a single product, so valid day
    // indexes are 0 to 2 and the only valid product index is 0.
    DailyRewardsMetaTest() {
        WallClock::Set(*ParseUtcTime("2026-12-24T12:00:00Z"));
        ads::AdInitializer::Shared().DailyRewardCheck = false;
        config->DailyRewardDays = {Day(RewardType::Coins, 50), Day(RewardType::Product, 0),
                                   Day(RewardType::Diamonds, 5)};
        ProductInfo p;
        p.ProductName = "Gift Box";
        p.Consumeable = true;
        config->Products = {p};
        EconomyConfig::Use(config);
    }
    // The configuration in use is shared state, so it is reset here to keep this one from reaching
    // later tests.
    ~DailyRewardsMetaTest() override { EconomyConfig::Use(nullptr); }
    // The handler is added to the object before the dialogue, and kept in the fixture.
    DailyRewardDialogueHandler* OpenDialogue() {
        Object* o = Object::Create("Dialogue");
        handler = o->AddComponent<DailyRewardsHandler>();
        return o->AddComponent<DailyRewardDialogueHandler>();
    }
    std::shared_ptr<EconomyConfig> config = std::make_shared<EconomyConfig>();
    DailyRewardsHandler* handler = nullptr;
};

// Hours run past 24 instead of turning into days: 172799 s reads 47:59:59. Fractions are cut, so
// 86399.6 s reads 23:59:59, and a negative rest reads as zero.
TEST_F(DailyRewardsMetaTest, CountdownsShowTotalHours) {
    EXPECT_EQ(DailyRewardDialogueHandler::CountdownText(48 * 3600 - 1), "47:59:59");
    EXPECT_EQ(DailyRewardDialogueHandler::CountdownText(3600 * 24 - 0.4), "23:59:59");
    EXPECT_EQ(DailyRewardDialogueHandler::CountdownText(-5), "00:00:00");
}

TEST_F(DailyRewardsMetaTest, StoredStatesThatCannotBeTrustedAreRepaired) {
    struct Case {
        const char* lastClaim;
        int storedDay;
        bool opens;
        int claimableDay;
        const char* warning;
    };
    // Against the noon clock, a claim one hour ago is too recent and one 25 hours ago opens the
    // next day. Stored days 9 and -4 lie outside the three-day list and fall back to index 0. An
    // unreadable time opens the stored day, while a future time keeps it closed.
    const Case cases[] = {
        {"", 0, true, 0, nullptr},
        {"2026-12-24T11:00:00Z", 1, false, -1, nullptr},
        {"2026-12-23T11:00:00Z", 2, true, 2, nullptr},
        {"2026-12-23T11:00:00Z", 9, true, 0, "starting at day 1"},
        {"2026-12-23T11:00:00Z", -4, true, 0, "starting at day 1"},
        {"24/12/2026 11:00", 1, true, 1, "cannot be read"},
        {"2027-06-01T00:00:00Z", 1, false, -1, "lies in the future"},
    };
    for (const Case& c : cases) {
        keys::LastSavedTime.Set(c.lastClaim);
        keys::NextDailyRewardToShowIndex.Set(c.storedDay);
        // Cleared for each row, so a warning logged by an earlier row can't satisfy this one.
        log_.Clear();
        DailyRewardsHandler h;
        EXPECT_EQ(h.ForceRefreshDailyRewardScreen(), c.opens) << c.lastClaim << " " << c.storedDay;
        EXPECT_EQ(keys::DailyRewardToShowNow.Get(), c.claimableDay) << c.lastClaim;
        if (c.warning) {
            EXPECT_TRUE(log_.Contains(c.warning)) << c.lastClaim;
        }
    }
    // The future claim time became now: the wait is one interval from here, not months.
    EXPECT_EQ(keys::LastSavedTime.Get(), "2026-12-24T12:00:00Z");
}

TEST_F(DailyRewardsMetaTest, AnEmptyDayListMakesNothingClaimable) {
    config->DailyRewardDays.clear();
    DailyRewardsHandler h;
    EXPECT_FALSE(h.ForceRefreshDailyRewardScreen());
    EXPECT_EQ(keys::DailyRewardToShowNow.Get(), -1);
    // A claim with no claimable day must not store a claim time either, or it would start a wait
    // for nothing.
    auto* d = OpenDialogue();
    d->ClaimDailyReward();
    EXPECT_FALSE(keys::LastSavedTime.Has());
}

TEST_F(DailyRewardsMetaTest, AProductDayPaysTheProductAndOneOutsideTheListIsRefused) {
    keys::LastSavedTime.Set("2026-12-23T11:00:00Z");
    keys::NextDailyRewardToShowIndex.Set(1);
    auto* d = OpenDialogue();
    EXPECT_EQ(d->CurrentDailyRewardToShowIndex, 1);
    d->ClaimDailyReward();
    EXPECT_EQ(keys::Product.Get(0), 1);
    EXPECT_EQ(d->LastMessage, "Congratulations You Have Recieved Gift Box");

    // Moves past the wait that the first claim started; the index is then set back to the product
    // day.
    WallClock::Advance(25 * 3600);
    keys::NextDailyRewardToShowIndex.Set(1);
    // Index 7 is outside the one-item product list. The refused claim must leave the time, the day
    // index and the product count as they were, so the day is not used up.
    d->Rewards[1].ProductIdToGive = 7;
    d->RefreshClaim();
    const std::string before = keys::LastSavedTime.Get();
    d->ClaimDailyReward();
    EXPECT_TRUE(log_.Contains("is not in the product list; the claim is refused"));
    EXPECT_EQ(keys::LastSavedTime.Get(), before);
    EXPECT_EQ(keys::NextDailyRewardToShowIndex.Get(), 1);
    EXPECT_EQ(keys::Product.Get(0), 1);
}

TEST_F(DailyRewardsMetaTest, TheCountdownReachingZeroMakesTheNextDayClaimable) {
    config->HoursToCheckBeforeNextReward = 1.f / 60;  // one minute
    // Thirty of the sixty seconds have passed at the start. After 29 s of frames the day is still
    // closed, and after 31 s it is open without the dialogue being reopened.
    keys::LastSavedTime.Set("2026-12-24T11:59:30Z");
    keys::NextDailyRewardToShowIndex.Set(2);
    auto* d = OpenDialogue();
    EXPECT_EQ(d->CurrentDailyRewardToShowIndex, -1);
    StepSeconds(29);
    EXPECT_EQ(d->CurrentDailyRewardToShowIndex, -1);
    StepSeconds(2);
    EXPECT_EQ(d->CurrentDailyRewardToShowIndex, 2);
    d->ClaimDailyReward();
    EXPECT_EQ(keys::TotalDiamonds.Get(), 5);
    // Index 2 is the last of three days, so the claim wraps round to the first.
    EXPECT_EQ(keys::NextDailyRewardToShowIndex.Get(), 0);
}

}  // namespace
}  // namespace jam::meta
