/*
 * Takes real ad services through complete shows on the desktop test network, without a scripted
 * SDK. Each test creates the services, lets a second pass so that loads can finish, and then
 * causes a show, by a direct call or by a change of focus. The results are read from the log, the
 * draw commands and the outbox files, and the close button is pressed through the input queue.
 */
#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "ads/MediationFakeSdk.h"
#include "ads/MediationManager.h"
#include "harness/Harness.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/SdkRegistry.h"

namespace jam {
namespace {

using test::Outboxes;

// Headless, with the desktop test network and the outbox analytics: the whole road of one
// interstitial from the first scene to the three outbox files.
class MediationIntegrationTest : public test::EngineTest {};

TEST_F(MediationIntegrationTest,
       RequestedInterstitialIsShownAsAnOverlayAndReportedToAllThreeServices) {
    ads::EnsureAdServices();
    auto& m = *ads::MediationManager::instance;
    m.ShowinterstitialAd();  // before anything has loaded
    EXPECT_TRUE(log_.HasLine("Interstitial ad is not ready yet."));
    // Gives the test network time to complete its loads, so the call refused above succeeds when
    // repeated.
    StepSeconds(1);
    // The standard banner has been on screen meanwhile: count only what the show adds.
    int impressionsBefore = Outboxes::Count(Outboxes::Events(), {{"name", "TrackAdImpression"}});
    int paidBefore = Outboxes::Count(Outboxes::Events(), {{"name", "TrackAd_Paid_Impression"}});
    m.ShowinterstitialAd();
    EXPECT_TRUE(log_.HasLine("Showing interstitial ad."));
    Step();

    auto* net = sdk::Sdks().testNetwork();
    ASSERT_TRUE(net);
    ASSERT_TRUE(net->overlayShown());
    bool overlayDrawn = false;
    // Looks for the overlay's label among the draw commands, which needs no rendered pixels.
    for (auto& c : GetRenderer().Collect().cmds)
        if (c.kind == DrawCmd::Kind::Text && c.text == "Test Ad: Interstitial") overlayDrawn = true;
    EXPECT_TRUE(overlayDrawn);

    auto events = Outboxes::Events();
    // At least one and not exactly one: the start-up load and the one requested by the refused
    // call may both have been reported.
    EXPECT_GE(Outboxes::Count(
                  events, {{"name", "TrackAd_Loaded"}, {"params", {{"ad_Type:", "Interstitial"}}}}),
              1);
    EXPECT_EQ(Outboxes::Count(events, {{"name", "TrackAdImpression"}}), impressionsBefore + 1);
    EXPECT_EQ(Outboxes::Count(events, {{"name", "TrackAd_Paid_Impression"}}), paidBefore + 1);
    // The 3 marks the interstitial, so paid banner events do not count here.
    auto info = Outboxes::Matching(events, {{"name", "Ad_Info"}, {"params", {{"ad_ID:", "3"}}}});
    ASSERT_EQ(info.size(), 1u);

    auto game = Outboxes::Game();
    EXPECT_GE(Outboxes::Count(game, {{"event", "TrackAd_LoadedInterstitial"}, {"value", 0}}), 1);
    // Banner impressions are sent with the value 5, so asking for 0 leaves the interstitial's
    // alone.
    EXPECT_EQ(Outboxes::Count(game, {{"event", "AdImpression"}, {"value", 0}}), 1);
    // Taken from the event line and not from a constant, so the two services are checked against
    // each other whatever amount the network pays.
    std::string ecpm = info[0]["params"]["ad_ECPM:"];
    EXPECT_EQ(Outboxes::Count(game, {{"event", "AdPaid_ECPM:" + ecpm + " Ad_Id3"}}), 1);

    auto attribution = Outboxes::Attribution();
    for (const char* name :
         {"CUSTOM_EVENT_NAME_LOADED", "CUSTOM_EVENT_NAME_IMPRESSION", "CUSTOM_EVENT_NAME_PAID"})
        EXPECT_GE(Outboxes::Count(attribution, {{"event", name},
                                                {"attributes", {{"IE_AD_TYPE", "Interstitial"}}}}),
                  1)
            << name;
    auto rec = Outboxes::Matching(attribution, {{"type", "ad_impression"}, {"ad_type", 3}});
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0]["ad_network_name"], "Test Network");

    // The close button ends it, and a fresh interstitial is loaded for the next level end.
    auto box = net->closeButton();
    // The press is a down and an up at the same point, both queued before the next frame handles
    // input.
    GetInput().PushPointer(PointerEvent::Type::Down, 0, {box.cx(), box.cy()});
    GetInput().PushPointer(PointerEvent::Type::Up, 0, {box.cx(), box.cy()});
    StepSeconds(1);
    EXPECT_FALSE(net->overlayShown());
    EXPECT_TRUE(log_.HasLine("Interstitial ad full screen content closed."));
    ASSERT_TRUE(m._interstitialAd);
    // The ad just closed can't be shown again, so a true result means that a newly loaded one
    // fills the slot.
    EXPECT_TRUE(m._interstitialAd->CanShowAd());
}

TEST_F(MediationIntegrationTest, ForegroundAfterBackgroundShowsAnAppOpenAd) {
    ads::EnsureAdServices();
    StepSeconds(1);
    // The loss of focus has to come first, since the ad belongs to the return from the background.
    sdk::NotifyApplicationFocus(false);
    sdk::NotifyApplicationFocus(true);
    Step(2);
    EXPECT_TRUE(log_.HasLine("App State changed to : Background"));
    EXPECT_TRUE(log_.HasLine("Showing app open ad."));
    bool drawn = false;
    for (auto& c : GetRenderer().Collect().cmds)
        if (c.kind == DrawCmd::Kind::Text && c.text == "Test Ad: App Open") drawn = true;
    EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace jam
