/*
 * Drives the ad manager against a fake SDK and checks what it shows, logs and reports. Load
 * requests queue up in the fake, one list per format, and nothing finishes until a test completes,
 * fails or "neithers" the oldest one, so a test picks exactly which slot gets an ad. The ads
 * handed back are shared with the test, which raises their events by hand in place of the SDK.
 * Results are read from the ads' own flags, from the log and from the outboxes for events, game
 * analytics and attribution. The fake has to be registered before the services start, because
 * start-up already requests ads.
 */
#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "ads/MediationFakeSdk.h"
#include "ads/MediationManager.h"
#include "analytics/AnalyticsMediator.h"
#include "analytics/FirebaseConnection.h"
#include "analytics/UIManagerScript.h"
#include "harness/Harness.h"
#include "platform/prefs/PrefStore.h"
#include "platform/sdk/SdkRegistry.h"

namespace jam {
namespace {

using ads::MediationManager;
using json = nlohmann::ordered_json;
using test::Outboxes;
using AdType = MediationManager::AdType;

class MediationManagerTest : public test::EngineTest {
protected:
    // Registering the fake here, before a test body runs, lets a test still set preferences or
    // pick its own services before anything is requested.
    MediationManagerTest() : fake(std::make_shared<test::FakeMediationSdk>()) {
        sdk::Sdks().SetMediation(fake);
    }

    // The services as the first scene creates them, started.
    MediationManager& StartServices() {
        ads::EnsureAdServices();
        // The manager sends its first load requests as it starts, so a frame has to pass before
        // the pending lists can be checked or completed.
        Step();
        return *MediationManager::instance;
    }

    // Shared with the SDK registry. The app open test swaps in a new one for each case, so read
    // this member again after a restart instead of keeping an old pointer.
    std::shared_ptr<test::FakeMediationSdk> fake;
};

TEST_F(MediationManagerTest, StartRequestsEveryFormatOnce) {
    StartServices();
    EXPECT_EQ(fake->interstitials.pending.size(), 1u);
    EXPECT_EQ(fake->rewarded.pending.size(), 1u);
    EXPECT_EQ(fake->rewardedInterstitials.pending.size(), 1u);
    // One request for each of the three app open slots. They queue in slot order, which other
    // tests use to fill or fail a particular slot.
    EXPECT_EQ(fake->appOpens.pending.size(), 3u);
    ASSERT_EQ(fake->banners.size(), 4u);  // the standard banner and three collapsible ones
    EXPECT_EQ(fake->banners[0]->pos, sdk::AdPosition::Bottom);
    // The index equals the collapsible banner's number, with 0 left for the standard one. Banners
    // 2 and 3 are loaded ahead but stay hidden until something shows them.
    EXPECT_TRUE(fake->banners[1]->visible);
    EXPECT_FALSE(fake->banners[2]->visible);
    EXPECT_FALSE(fake->banners[3]->visible);
    EXPECT_EQ(fake->banners[1]->loads.at(0).extras.at("collapsible"), "bottom");
    // Banner 3 sends a request id and banner 2 sends none, so the two requests must not be merged
    // into one shared form.
    EXPECT_EQ(fake->banners[3]->loads.at(0).extras.at("collapsible_request_id").size(), 36u);
    EXPECT_EQ(fake->banners[2]->loads.at(0).extras.count("collapsible_request_id"), 0u);
    EXPECT_EQ(fake->rewardedInterstitials.pending[0].request.keywords.size(), 1u);
    EXPECT_TRUE(MediationManager::instance->isCollapsibleShow_1);
}

TEST_F(MediationManagerTest, InterstitialNotReadyIsRequestedThenShownOnTheNextCall) {
    auto& m = StartServices();
    m.ShowinterstitialAd();
    EXPECT_TRUE(log_.HasLine("Interstitial ad is not ready yet."));
    ASSERT_EQ(fake->interstitials.pending.size(), 2u);  // the start-up load and this one
    fake->interstitials.Complete();
    // The first completion filled the slot and this one takes it over, so this is the ad the next
    // show call must use.
    auto ad = fake->interstitials.Complete();
    EXPECT_TRUE(fake->interstitials.loaded[0]->destroyed);  // replaced by the newer load
    m.ShowinterstitialAd();
    EXPECT_TRUE(ad->shown);
    EXPECT_TRUE(log_.HasLine("Showing interstitial ad."));

    // Closing reloads at once, from inside the ad's own close handler.
    ad->events.OnAdFullScreenContentClosed();
    // The test's own reference keeps the ad alive after the manager lets go of it, so its flag can
    // still be read.
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(m._interstitialAd, nullptr);
    // Both earlier loads were completed, so the single pending one is the reload made by the close
    // handler.
    EXPECT_EQ(fake->interstitials.pending.size(), 1u);
    EXPECT_TRUE(log_.HasLine("Interstitial ad full screen content closed."));
}

TEST_F(MediationManagerTest, LoadCompletionsWithErrorOrNothingAreLoggedAndKeepTheSlotEmpty) {
    auto& m = StartServices();
    // Completes the load with neither an ad nor an error. The handler must test for both being
    // null before it uses either.
    fake->interstitials.Neither();
    EXPECT_TRUE(log_.HasLine(
        "Unexpected error: Interstitial load event fired with null ad and null error."));
    fake->appOpens.Neither();
    // The two spaces before "null ad" belong to the logged text, so tidying the message on one
    // side breaks the match.
    EXPECT_TRUE(log_.HasLine(
        "Unexpected error: App open ad load event fired with  null ad and null error."));
    // This format has no separate message for the case: it takes the ordinary failure path and
    // prints the missing error as "null".
    fake->rewardedInterstitials.Neither();
    EXPECT_TRUE(log_.Contains("rewarded interstitial ad failed to load an ad with error : null"));
    EXPECT_EQ(m._interstitialAd, nullptr);
    EXPECT_EQ(m._appOpenAd_1, nullptr);
    EXPECT_EQ(m._rewardedInterstitialAd, nullptr);
}

TEST_F(MediationManagerTest, FailedRewardedLoadIsReportedToEveryService) {
    StartServices();
    fake->rewarded.Fail();
    EXPECT_TRUE(log_.Contains("Rewarded ad failed to load an ad with error : "));
    // The three services get the same failure in different shapes: here the format is a parameter
    // whose key ends in a colon, the game event joins it to the event name with value 0, and
    // attribution sends it as an attribute.
    EXPECT_EQ(Outboxes::Count(Outboxes::Events(), {{"name", "TrackAd_Loaded_Failed"},
                                                   {"params", {{"ad_Type:", "RewardedVideo"}}}}),
              1);
    EXPECT_EQ(Outboxes::Count(Outboxes::Game(),
                              {{"event", "TrackAd_Loaded_FailedRewardedVideo"}, {"value", 0}}),
              1);
    EXPECT_EQ(Outboxes::Count(Outboxes::Attribution(),
                              {{"event", "CUSTOM_EVENT_NAME_LOAD_FAILED"},
                               {"attributes", {{"IE_AD_TYPE", "RewardedVideo"}}}}),
              1);
}

TEST_F(MediationManagerTest, RewardedFallsBackToTheRewardedInterstitialAndRewardsAfterADelay) {
    auto& m = StartServices();
    // With the rewarded slot empty, the show call has to turn to the rewarded interstitial.
    fake->rewarded.Fail();
    auto ri = fake->rewardedInterstitials.Complete();
    int rewards = 0;
    m.ShowRewardedAd([&] { ++rewards; });
    ASSERT_TRUE(ri->shown);
    ri->onReward({"coins", 1});
    // The two steps bracket the delay: nothing is paid after 0.1 s, and the reward has arrived by
    // 0.2 s.
    StepSeconds(0.1);
    EXPECT_EQ(rewards, 0);
    StepSeconds(0.1);
    EXPECT_EQ(rewards, 1);
    // The stored callback is cleared once it has run, so one request cannot be paid twice.
    EXPECT_FALSE(m.Action);

    // It stands in again after it closes.
    ri->events.OnAdFullScreenContentClosed();
    EXPECT_TRUE(log_.HasLine("Rewarded interstitial ad full screen content closed."));
    EXPECT_EQ(fake->rewardedInterstitials.pending.size(), 1u);
}

TEST_F(MediationManagerTest, RewardedWithNothingReadyRequestsANewAdAndDoesNotReward) {
    auto& m = StartServices();
    fake->rewarded.Fail();
    fake->rewardedInterstitials.Fail();
    int rewards = 0;
    m.ShowRewardedAd([&] { ++rewards; });
    // Far longer than the reward delay, so a reward that was wrongly scheduled would have shown up
    // by now.
    StepSeconds(1);
    EXPECT_EQ(rewards, 0);
    // The start-up load has already failed and left the list, so this request comes from the show
    // call itself.
    EXPECT_EQ(fake->rewarded.pending.size(), 1u);
    EXPECT_FALSE(m.Action);  // a later reward of another ad must not pay this one
}

TEST_F(MediationManagerTest, RewardCallbackIsDroppedWhenTheManagerIsGone) {
    auto& m = StartServices();
    auto ad = fake->rewarded.Complete();
    int rewards = 0;
    m.ShowRewardedAd([&] { ++rewards; });
    ASSERT_TRUE(ad->shown);
    ad->onReward({"coins", 1});
    // Destroyed between the SDK's reward and the delayed payout, which is the moment when a
    // callback could still reach a dead manager.
    Object::Destroy(&m.object());
    StepSeconds(0.5);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(MediationManager::instance);
    // The SDK still holds the ad; its late events find no manager and do nothing.
    ad->events.OnAdFullScreenContentClosed();
    ad->onReward({"coins", 1});
    StepSeconds(0.5);
    EXPECT_EQ(rewards, 0);
}

TEST_F(MediationManagerTest, AppOpenOnForegroundHonoursTheFourHourExpiry) {
    struct Case {
        const char* name;
        bool slot1Loads;
        std::chrono::hours later;
        int shownSlot;  // 0: none
    };
    // Slots 1 and 2 load at the same clock time. After 3 hours both are valid and slot 1 wins;
    // after 5 hours both are past the limit of 4, so slot 2 is no way out; with slot 1 empty, the
    // fresh slot 2 is used.
    const Case cases[] = {
        {"fresh slot 1", true, std::chrono::hours(3), 1},
        {"expired", true, std::chrono::hours(5), 0},
        {"slot 1 empty, slot 2 loaded", false, std::chrono::hours(0), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Each case needs an empty fake: loads left over from the previous case would change which
        // slot the next completion fills. It must be registered before the services start.
        fake = std::make_shared<test::FakeMediationSdk>();
        sdk::Sdks().SetMediation(fake);
        log_.Clear();
        auto& m = StartServices();
        auto clock = MediationManager::Clock::now();
        // The clock is captured by reference, so adding hours to the local variable moves the
        // manager's time without waiting. It is installed before the loads complete, so that times
        // taken then come from it too.
        m.now = [&clock] { return clock; };
        std::shared_ptr<test::FakeMediationSdk::AppOpen> slot1, slot2;
        if (c.slot1Loads)
            slot1 = fake->appOpens.Complete();
        else
            fake->appOpens.Fail();
        // The oldest request left is slot 2's, whether slot 1 was filled or failed. Slot 3's stays
        // pending and plays no part.
        slot2 = fake->appOpens.Complete();
        clock += c.later;
        fake->NotifyAppState(sdk::AppState::Background);
        fake->NotifyAppState(sdk::AppState::Foreground);
        EXPECT_TRUE(log_.HasLine("App State changed to : Foreground"));
        // After a failed load slot1 is null, so it is tested before its flag is read.
        EXPECT_EQ(slot1 && slot1->shown, c.shownSlot == 1);
        EXPECT_EQ(slot2->shown, c.shownSlot == 2);
        EXPECT_EQ(log_.HasLine("App open ad is not ready yet."), c.shownSlot == 0);
    }
}

TEST_F(MediationManagerTest, AppOpenCloseHidesThePanelAndReloadsItsSlot) {
    auto& m = StartServices();
    Object* panel = Object::Create("AppOpenPanel");
    m.AppOpenPanel = panel;
    // Failing the first two requests leaves slot 3 as the one ad to show, past two empty slots.
    fake->appOpens.Fail();
    fake->appOpens.Fail();
    auto slot3 = fake->appOpens.Complete();
    m.ShowAd();
    ASSERT_TRUE(slot3->shown);
    slot3->events.OnAdFullScreenContentClosed();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(slot3->destroyed);
    EXPECT_TRUE(log_.HasLine("Loading app open ad."));
    // The three start-up requests are used up, so this is slot 3's reload. It also shows that the
    // two failed slots did not ask again at once.
    EXPECT_EQ(fake->appOpens.pending.size(), 1u);
}

TEST_F(MediationManagerTest,
       NoAdStopsCollapsibleBannersAndThePriorityFallsBackToTheStandardBanner) {
    // Set before the services start, because that is when the collapsible banners would be
    // requested.
    Prefs::SetInt("noAd", 1);
    auto& m = StartServices();
    ASSERT_EQ(fake->banners.size(), 1u);  // the standard banner only
    EXPECT_EQ(m.CollapsibleBanner_2, nullptr);
    m.ShowCollapibleBannerOnPeriority_2();
    EXPECT_FALSE(m.isCollapsibleShow_2);
    // Exactly one show call, made by the fallback: the standard banner had received none during
    // start-up.
    EXPECT_EQ(fake->banners[0]->shows, 1);
    EXPECT_TRUE(log_.HasLine("Showing banner view."));
}

TEST_F(MediationManagerTest, CommonHideBannersHidesWhatCountsAsShownOnce) {
    auto& m = StartServices();
    m.Common_HideBanners();  // banner 1 was shown at start
    EXPECT_EQ(log_.Count("Collapsible_Banner_1"), 1);
    m.ShowCollapibleBannerOnPeriority_3();
    EXPECT_TRUE(fake->banners[3]->visible);
    EXPECT_TRUE(m.isCollapsibleShow_3);
    // A collapsible banner was available, so the standard banner's flag stays down and the hide
    // call below leaves that banner alone.
    EXPECT_FALSE(m.isMaxBannerShow);
    m.Common_HideBanners();
    EXPECT_FALSE(fake->banners[3]->visible);
    EXPECT_FALSE(m.isCollapsibleShow_3);
    // Hiding goes by the flags, not by the banners. With flag 3 lowered by the call before,
    // another call must neither hide banner 3 again nor log it.
    int hides = fake->banners[3]->hides;
    m.Common_HideBanners();
    EXPECT_EQ(fake->banners[3]->hides, hides);
    EXPECT_EQ(log_.Count("Collapsible_Banner_3"), 1);
    EXPECT_FALSE(log_.Contains("Simple_Banner"));

    // Raised by hand to reach the standard banner's branch, which, unlike the collapsible ones,
    // does not lower its flag after hiding.
    m.isMaxBannerShow = true;
    m.Common_HideBanners();
    EXPECT_FALSE(fake->banners[0]->visible);
    EXPECT_TRUE(m.isMaxBannerShow);  // left raised
    EXPECT_TRUE(log_.HasLine("Simple_Banner"));
}

TEST_F(MediationManagerTest,
       ChangingBannerTwoPositionLeavesItHiddenAtTheNewAnchorAfterHalfASecond) {
    auto& m = StartServices();
    // Kept by the test because the manager empties its slot at once.
    auto old = fake->banners[2];
    m.ChangeCollapsibleBannerPosition_2(sdk::AdPosition::TopLeft);
    EXPECT_TRUE(old->destroyed);
    EXPECT_EQ(m.CollapsibleBanner_2, nullptr);
    // The old banner goes immediately but the new one is created between 0.4 and 0.6 s later. In
    // that gap the slot is null, and code using banner 2 has to cope with it.
    StepSeconds(0.4);
    EXPECT_EQ(fake->banners.size(), 4u);
    StepSeconds(0.2);
    ASSERT_EQ(fake->banners.size(), 5u);
    EXPECT_EQ(fake->banners[4]->pos, sdk::AdPosition::TopLeft);
    EXPECT_FALSE(fake->banners[4]->visible);
    EXPECT_EQ(m.CollapsibleBanner_2, fake->banners[4]);
}

TEST_F(MediationManagerTest, RequestingACollapsibleBannerAgainDestroysTheOneItReplaces) {
    auto& m = StartServices();
    auto old = fake->banners.at(2);
    ASSERT_EQ(m.CollapsibleBanner_2, old);
    // Called without destroying first, so the request itself has to dispose of the old banner, or
    // it would stay alive with nothing pointing at it.
    m.RequestCollapsibleBannerView_2();
    EXPECT_TRUE(old->destroyed);
    EXPECT_NE(m.CollapsibleBanner_2, old);
}

TEST_F(MediationManagerTest, LevelEndReplacesCollapsibleBannerThree) {
    auto& m = StartServices();
    auto old = fake->banners[3];
    m.DestroyCollapsibleBannerAd_3();
    m.RequestCollapsibleBannerView_3();
    EXPECT_TRUE(old->destroyed);
    // The replacement exists as soon as the request returns, with no waiting as there is after a
    // change of position.
    ASSERT_EQ(fake->banners.size(), 5u);
    EXPECT_FALSE(fake->banners[4]->visible);
    // Every request for banner 3 needs a new id; reusing the old one would make two loads look
    // like the same request.
    EXPECT_NE(fake->banners[4]->loads.at(0).extras.at("collapsible_request_id"),
              old->loads.at(0).extras.at("collapsible_request_id"));
}

TEST_F(MediationManagerTest, PaidEventFiguresReachEveryServiceWithoutOverflow) {
    struct Case {
        int64_t micros;
        const char* ecpmText;
        double ecpm;
        double recordEcpm;  // the revenue record's, not rounded
    };
    // The events drop the remainder of the division by 1000 (3,700,999 is 3700, not 3701); the
    // revenue record keeps it. The last is far beyond 32 bits once divided: it must not wrap.
    const Case cases[] = {{2500000, "2500", 2500, 2500},
                          {3700999, "3700", 3700, 3700.999},
                          {1999, "1", 1, 1.999},
                          {5000000000000, "5000000000", 5000000000.0, 5000000000.0}};
    auto& m = StartServices();
    auto ad = fake->interstitials.Complete();
    m.ShowinterstitialAd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.micros);
        // One ad raises all four payments. The reporting must handle repeated events from the same
        // ad, not just the first.
        ad->events.OnAdPaid({c.micros, "EUR", sdk::AdValue::Precision::Precise});
        // The four figures differ, so matching on this case's figure leaves out the records of the
        // cases before it.
        auto info = Outboxes::Matching(
            Outboxes::Events(),
            {{"name", "Ad_Info"}, {"params", {{"ad_ID:", "3"}, {"ad_ECPM:", c.ecpmText}}}});
        ASSERT_EQ(info.size(), 1u);
        // The order of the parameters matters: the id comes first, although sorting by key would
        // put "ad_ECPM:" before "ad_ID:".
        EXPECT_EQ(info[0]["params"].begin().key(), "ad_ID:");
        // Each payment sends two game events with the same whole number: one with the figure and
        // the ad id in its name, and a plain one whose name stays the same.
        EXPECT_EQ(Outboxes::Count(Outboxes::Game(),
                                  {{"event", std::string("AdPaid_ECPM:") + c.ecpmText + " Ad_Id3"},
                                   {"value", c.ecpm}}),
                  1);
        EXPECT_EQ(Outboxes::Count(Outboxes::Game(), {{"event", "AdPaid"}, {"value", c.ecpm}}), 1);
        auto rec = Outboxes::Matching(Outboxes::Attribution(),
                                      {{"type", "ad_impression"}, {"ecpm", c.recordEcpm}});
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0]["ad_type"], 3);
        EXPECT_EQ(rec[0]["mediation_platform"], "admob");
        EXPECT_EQ(rec[0]["ad_network_name"], "Fake Source");
        EXPECT_EQ(rec[0]["ad_network_app_id"], "1234-instance");
        EXPECT_EQ(rec[0]["ad_id"], "1234");
        EXPECT_EQ(rec[0]["currency"], "EUR");
        EXPECT_EQ(rec[0]["rendered"], true);
    }
    const int paid = static_cast<int>(std::size(cases));
    // These events do not carry the figure in what is matched, so they are counted after the loop:
    // four payments, four events.
    EXPECT_EQ(Outboxes::Count(Outboxes::Events(), {{"name", "TrackAd_Paid_Impression"}}), paid);
    EXPECT_EQ(Outboxes::Count(Outboxes::Attribution(),
                              {{"event", "CUSTOM_EVENT_NAME_PAID"},
                               {"attributes", {{"IE_AD_TYPE", "Interstitial"}}}}),
              paid);
    // The log prints the amount in micros as it arrived, not divided by 1000.
    EXPECT_TRUE(log_.HasLine("Interstitial ad paid 2500000 EUR."));
}

TEST_F(MediationManagerTest, ImpressionValueAndClickRecordDependOnTheFormat) {
    auto& m = StartServices();
    auto inter = fake->interstitials.Complete();
    // Two failures move the queue on to slot 3, whose number must appear in the reported type
    // "AppOpen_3".
    fake->appOpens.Fail();
    fake->appOpens.Fail();
    auto appOpen = fake->appOpens.Complete();
    fake->banners[0]->OnBannerAdLoaded();
    fake->banners[0]->events.OnAdImpressionRecorded();
    inter->events.OnAdImpressionRecorded();
    appOpen->events.OnAdClicked();

    auto game = Outboxes::Game();
    auto impressions = Outboxes::Matching(game, {{"event", "AdImpression"}});
    ASSERT_EQ(impressions.size(), 2u);
    // The outbox keeps the order of sending, so the banner raised first is at index 0. Its
    // impression counts 5 and the interstitial's counts 0.
    EXPECT_EQ(impressions[0]["value"], 5);  // banner
    EXPECT_EQ(impressions[1]["value"], 0);  // interstitial
    EXPECT_EQ(Outboxes::Count(game, {{"event", "TrackAd_LoadedBanner"}, {"value", 0}}), 1);
    EXPECT_EQ(Outboxes::Count(game, {{"event", "TrackAd_ClickedAppOpen_3"}, {"value", 0}}), 1);
    auto clicks = Outboxes::Matching(Outboxes::Attribution(), {{"type", "ad_click"}});
    // Of the three ads only the app open one was clicked, so one click record is expected,
    // carrying that format's type number.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["ad_type"], 1);
    EXPECT_EQ(clicks[0]["custom_properties"], json({{"K1", "V1"}, {"K2", "V2"}, {"K3", 2}}));
    EXPECT_EQ(Outboxes::Count(Outboxes::Events(), {{"name", "TrackAd_Clicked"},
                                                   {"params", {{"ad_Type:", "AppOpen_3"}}}}),
              1);
    EXPECT_TRUE(log_.HasLine("Banner view recorded an impression."));
    EXPECT_TRUE(log_.HasLine("App open ad was clicked."));
    EXPECT_EQ(Outboxes::Count(Outboxes::Events(), {{"name", "TrackAdImpression"}}), 2);
    (void)m;
}

TEST_F(MediationManagerTest, MissingResponseInformationSkipsOnlyTheRecord) {
    auto& m = StartServices();
    auto ad = fake->interstitials.Complete();
    // Without response information there is nothing to fill the revenue and click records with,
    // but the plain events must still go out.
    ad->info = std::nullopt;
    ad->events.OnAdPaid({2500000, "USD", sdk::AdValue::Precision::Estimated});
    ad->events.OnAdClicked();
    // The slot is emptied before a late event arrives.
    auto banner = fake->banners[0];
    // The local pointer keeps the banner alive, so its payment arrives while the manager's slot is
    // already empty, and the handler must not reach through that slot.
    m.DestroyBannerAd();
    banner->events.OnAdPaid({1000, "USD", sdk::AdValue::Precision::Estimated});

    auto attribution = Outboxes::Attribution();
    EXPECT_EQ(Outboxes::Count(attribution, {{"type", "ad_impression"}}), 0);
    EXPECT_EQ(Outboxes::Count(attribution, {{"type", "ad_click"}}), 0);
    // Two payments, one from the interstitial and one from the destroyed banner, although neither
    // produced a revenue record.
    EXPECT_EQ(Outboxes::Count(attribution, {{"event", "CUSTOM_EVENT_NAME_PAID"}}), 2);
    EXPECT_EQ(Outboxes::Count(Outboxes::Events(), {{"name", "Ad_Info"}}), 2);
    EXPECT_TRUE(log_.Contains("ad revenue record not sent"));
}

TEST_F(MediationManagerTest, WorksWithoutAnyReporter) {
    // Creates the manager alone, without the other services, so each reporting step has to check
    // that its service exists.
    Object::Create("MediationManager")->AddComponent<MediationManager>();
    Step();
    auto& m = *MediationManager::instance;
    auto ad = fake->interstitials.Complete();
    // A failed load reports as well, so this covers that path with no reporters, next to the
    // impression, payment and click below.
    fake->rewarded.Fail();
    m.ShowinterstitialAd();
    ad->events.OnAdImpressionRecorded();
    ad->events.OnAdPaid({2500000, "USD", sdk::AdValue::Precision::Estimated});
    ad->events.OnAdClicked();
    EXPECT_TRUE(ad->shown);
    EXPECT_TRUE(log_.HasLine("Interstitial ad recorded an impression."));
    EXPECT_TRUE(Outboxes::Events().empty());
    EXPECT_TRUE(Outboxes::Game().empty());
    EXPECT_TRUE(Outboxes::Attribution().empty());
}

TEST_F(MediationManagerTest, ServicesSurviveSceneChangesAndASecondManagerStaysIdle) {
    // The scene is empty, so services found after the change were carried over and not created
    // again by it.
    engine().scenes().Register("Other", [](Scene&) {});
    auto& m = StartServices();
    ads::EnsureAdServices();  // again: nothing new
    engine().scenes().LoadScene("Other");
    Step();
    EXPECT_EQ(MediationManager::instance.get(), &m);
    EXPECT_TRUE(analytics::FirebaseConnection::instance);
    EXPECT_TRUE(analytics::AnalyticsMediator::instance);
    EXPECT_TRUE(analytics::UIManagerScript::instance);

    // Measured just before the second manager appears. Had that one started, it would have queued
    // another interstitial and raised the count.
    size_t loads = fake->interstitials.pending.size();
    Object::Create("Second")->AddComponent<MediationManager>();
    Step(2);
    EXPECT_EQ(MediationManager::instance.get(), &m);
    EXPECT_EQ(fake->interstitials.pending.size(), loads);
}

}  // namespace
}  // namespace jam
