/*
 * Tests the built-in ad network that plays the part of a real one inside the engine: loads finish
 * after a delay, full-screen ads are overlays that draw themselves and take input, and banners are
 * bars on the screen. A test installs the network, loads an ad and lets time pass, then shows the
 * ad and inspects the draw list, the pointer routing and the events. Ad events are delivered in a
 * later frame than the call or press that causes them, so a step must come between the action and
 * the check. Closing differs: the overlay is gone at once and its event follows.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/CallbackQueue.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/TestNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace jam {
namespace {

// An id the network accepts. The load test shortens its number or changes its prefix to have it
// refused.
constexpr const char* kUnit = "jam-app-pub-4210000000000017/2000000002";

// Compares the whole text, not a part of it, so a label has to be given exactly as drawn.
bool HasText(const DrawList& dl, const std::string& text) {
    for (auto& c : dl.cmds)
        if (c.kind == DrawCmd::Kind::Text && c.text == text) return true;
    return false;
}

class TestNetworkTest : public test::EngineTest {
protected:
    // The local pointer ends with this call, so the returned reference relies on the registry
    // holding the network. Installing another one can leave earlier references dangling.
    sdk::TestNetwork& Net(sdk::TestNetworkSettings s = {}) {
        auto net = std::make_shared<sdk::TestNetwork>(s);
        sdk::Sdks().SetMediation(net);
        return *net;
    }

    // Returns null when the load fails, with the reason in error if the caller asked for it. The
    // callback writes to this function's locals, so the wait must outlast the load delay before
    // returning.
    template <class Ad>
    std::shared_ptr<Ad> LoadAndWait(sdk::TestNetwork& net,
                                    std::optional<sdk::AdError>* error = nullptr) {
        std::shared_ptr<Ad> got;
        bool done = false;
        auto cb = [&](std::shared_ptr<Ad> ad, std::optional<sdk::AdError> err) {
            got = ad;
            done = true;
            if (error) *error = err;
        };
        // Chosen at compile time because the callback's type fits just one of the load calls.
        // Another ad type would compile but load nothing, and then fail the check that the
        // callback ran.
        if constexpr (std::is_same_v<Ad, sdk::InterstitialAd>)
            net.LoadInterstitialAd(kUnit, {}, cb);
        if constexpr (std::is_same_v<Ad, sdk::RewardedAd>) net.LoadRewardedAd(kUnit, {}, cb);
        EXPECT_FALSE(done);  // never inside the call
        // The extra 0.05 s keeps the check clear of the exact moment when the load falls due.
        StepSeconds(net.settings().loadSeconds + 0.05);
        EXPECT_TRUE(done);
        return got;
    }

    // Press and release go in together and one step handles them. An ad event caused by the click
    // needs a further step.
    void Click(float x, float y) {
        GetInput().PushPointer(PointerEvent::Type::Down, 0, {x, y});
        GetInput().PushPointer(PointerEvent::Type::Up, 0, {x, y});
        Step();
    }
};

TEST_F(TestNetworkTest, LoadsFillAfterADelayUnlessTheSettingsOrTheUnitIdSayOtherwise) {
    struct Case {
        const char* name;
        sdk::TestNetworkSettings settings;
        std::string unit;
        int errorCode;  // 0: fills
    };
    sdk::TestNetworkSettings failAll;
    failAll.failAllLoads = true;
    sdk::TestNetworkSettings noFill;
    noFill.fillRate = 0;
    // Code 3 means the settings refused a well-formed request; code 1 means the unit id itself was
    // rejected.
    const Case cases[] = {
        {"default", {}, kUnit, 0},
        {"every load fails", failAll, kUnit, 3},
        {"fill rate 0", noFill, kUnit, 3},
        {"short id", {}, "jam-app-pub-42/2000000002", 1},
        {"foreign prefix", {}, "xx-app-pub-4210000000000017/2000000002", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& net = Net(c.settings);
        bool done = false;
        std::shared_ptr<sdk::InterstitialAd> ad;
        std::optional<sdk::AdError> err;
        net.LoadInterstitialAd(c.unit, {}, [&](auto a, auto e) {
            done = true;
            ad = a;
            err = e;
        });
        Step();
        // A bad id is not reported early either: after one frame there is still no answer, so
        // callers can treat every outcome as arriving later.
        EXPECT_FALSE(done);
        StepSeconds(0.5);
        ASSERT_TRUE(done);
        // Exactly one of ad and error is set: an ad when the expected code is 0, otherwise an
        // error with that code.
        EXPECT_EQ(ad != nullptr, c.errorCode == 0);
        EXPECT_EQ(err ? err->code : 0, c.errorCode);
    }
}

TEST_F(TestNetworkTest, SettingsFromJsonKeepDefaultsForBadFields) {
    // Each field is judged by itself. The text for a flag and the negative time are logged and
    // replaced by defaults, while the valid 0.25 is kept.
    auto s = sdk::TestNetworkSettings::FromJson(
        nlohmann::json::parse(R"({"fillRate": 0.25, "failAllLoads": "yes", "loadSeconds": -3})"));
    EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
    EXPECT_FALSE(s.failAllLoads);
    EXPECT_FLOAT_EQ(s.loadSeconds, 0.5f);
    EXPECT_TRUE(log_.Contains("'failAllLoads'"));
    EXPECT_TRUE(log_.Contains("'loadSeconds'"));
}

TEST_F(TestNetworkTest, ShownInterstitialIsAnOverlayThatTakesEveryPressUntilClosed) {
    auto& net = Net();
    Object* world = Object::Create("World");
    int worldPresses = 0;
    struct Counter : Component {
        int* n;
        void OnPointerDown(const PointerEvent&) override { ++*n; }
    };
    world->AddComponent<Counter>()->n = &worldPresses;
    // Sends world presses to the counter, so a press that slips past the overlay is noticed.
    GetInput().PushRoute(InputLayer::World, [world](Vec2) { return world; });

    auto ad = LoadAndWait<sdk::InterstitialAd>(net);
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    int64_t paid = 0;
    ad->events.OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
    ad->events.OnAdImpressionRecorded = [&] { events.push_back("impression"); };
    ad->events.OnAdPaid = [&](const sdk::AdValue& v) {
        events.push_back("paid");
        paid = v.valueMicros;
        EXPECT_EQ(v.currencyCode, "USD");
    };
    ad->events.OnAdClicked = [&] { events.push_back("clicked"); };
    ad->events.OnAdFullScreenContentClosed = [&] { events.push_back("closed"); };

    ad->Show();
    EXPECT_TRUE(events.empty());  // delivered in a later frame
    EXPECT_TRUE(net.overlayShown());
    EXPECT_TRUE(HasText(GetRenderer().Collect(), "Test Ad: Interstitial"));
    Step();
    // One frame delivers all three, in this order.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid"}));
    EXPECT_GT(paid, 0);
    // Showing uses the ad up; another show needs another load.
    EXPECT_FALSE(ad->CanShowAd());

    Click(540, 1200);
    EXPECT_EQ(worldPresses, 0);
    // The click's step handled the press; this one delivers the event it queued.
    Step();
    EXPECT_EQ(events.back(), "clicked");

    auto box = net.closeButton();
    Click(box.cx(), box.cy());
    // Checked before the next step, since the overlay goes at once while "closed" waits for a
    // later frame.
    EXPECT_FALSE(net.overlayShown());
    Step();
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(HasText(GetRenderer().Collect(), "Test Ad: Interstitial"));
    Click(540, 1200);
    EXPECT_EQ(worldPresses, 1);  // input is the game's again
}

TEST_F(TestNetworkTest, AnOverlayOpenedBeforeAnyCanvasStillTakesEveryPress) {
    auto& net = Net();
    auto ad = LoadAndWait<sdk::InterstitialAd>(net);
    ASSERT_TRUE(ad);
    int adClicks = 0;
    ad->events.OnAdClicked = [&] { ++adClicks; };
    // No canvas exists yet, so the overlay cannot depend on the game's UI being there to take its
    // presses.
    ad->Show();
    Step();
    ASSERT_TRUE(net.overlayShown());

    // The scene's UI appears only now, under the ad (its UI service is created here).
    Button* play = test::MakeButton(&test::MakeCanvas()->object(), "Play", {0, 0}, {600, 300});
    int playClicks = 0;
    play->onClick += [&] { ++playClicks; };
    // This point lies on the Play button, as the last click of the test proves, so the zero below
    // is the overlay's doing and not a miss.
    Click(540, 960);
    Step();
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(adClicks, 1);
    // Code that asks whether the pointer is over UI must get a yes for the ad too.
    EXPECT_TRUE(GetInput().IsPointerOverUi());

    auto box = net.closeButton();
    Click(box.cx(), box.cy());
    EXPECT_FALSE(net.overlayShown());
    Click(540, 960);
    EXPECT_EQ(playClicks, 1);  // the game's UI has the presses again
}

TEST_F(TestNetworkTest, RewardedCanOnlyBeClosedAfterTheVideoAndThenRewards) {
    sdk::TestNetworkSettings s;
    s.rewardedSeconds = 2;
    auto& net = Net(s);
    auto ad = LoadAndWait<sdk::RewardedAd>(net);
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](const sdk::Reward&) { ++rewards; });
    StepSeconds(1);
    // A width of 0 is how a missing close button is expressed. The video is halfway through its 2
    // seconds here.
    EXPECT_EQ(net.closeButton().w, 0);  // no close button yet
    EXPECT_TRUE(HasText(GetRenderer().Collect(), "Test Ad: Rewarded"));
    EXPECT_EQ(rewards, 0);
    // The total is now 2.2 s, just past the video's end. The reward comes then, before the ad is
    // closed.
    StepSeconds(1.2);
    EXPECT_EQ(rewards, 1);
    auto box = net.closeButton();
    ASSERT_GT(box.w, 0);
    Click(box.cx(), box.cy());
    EXPECT_FALSE(net.overlayShown());
    // Neither the closing nor the time after it may pay a second time.
    StepSeconds(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(TestNetworkTest, AnAdMayBeDroppedAndDestroyedInsideItsOwnCallback) {
    auto& net = Net();
    auto ad = LoadAndWait<sdk::InterstitialAd>(net);
    ASSERT_TRUE(ad);
    int impressions = 0;
    // Watches the ad's lifetime without extending it.
    std::weak_ptr<sdk::InterstitialAd> weak = ad;
    // The handler lets go of the only reference and destroys the ad while it runs.
    ad->events.OnAdFullScreenContentOpened = [&] {
        ad->Destroy();
        ad.reset();
    };
    ad->events.OnAdImpressionRecorded = [&] { ++impressions; };
    ad->Show();
    Step();
    // The impression normally follows "opened" in the same frame, so destroying the ad has to stop
    // events that are already on their way.
    EXPECT_EQ(impressions, 0);  // a destroyed ad raises nothing more
    Step();
    EXPECT_FALSE(weak.expired());  // the overlay still holds it while on screen
    auto box = net.closeButton();
    Click(box.cx(), box.cy());
    Step();
    // Closing the overlay drops the last reference, and the ad is freed.
    EXPECT_TRUE(weak.expired());
}

TEST_F(TestNetworkTest, SecondFullScreenAdFailsToOpenWhileOneIsShown) {
    auto& net = Net();
    auto a = LoadAndWait<sdk::InterstitialAd>(net);
    auto b = LoadAndWait<sdk::InterstitialAd>(net);
    std::optional<sdk::AdError> failure;
    b->events.OnAdFullScreenContentFailed = [&](const sdk::AdError& e) { failure = e; };
    a->Show();
    b->Show();
    Step();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, 6);
    // Unlike a successful show, a refused one does not use the ad up, so it can be shown once the
    // other is closed.
    EXPECT_TRUE(b->CanShowAd());
}

TEST_F(TestNetworkTest, BannerIsABarAtItsAnchorOnceLoadedAndCountsOneImpressionPerLoad) {
    auto& net = Net();
    auto banner = net.CreateBannerView(kUnit, sdk::AdSize::Banner(), sdk::AdPosition::Bottom);
    int impressions = 0, loaded = 0;
    banner->OnBannerAdLoaded = [&] { ++loaded; };
    banner->events.OnAdImpressionRecorded = [&] { ++impressions; };
    banner->LoadAd({});
    // A banner still loading draws nothing.
    EXPECT_FALSE(HasText(GetRenderer().Collect(), "Test Ad: Banner 320x50"));
    StepSeconds(0.6);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(impressions, 1);
    const DrawList& dl = GetRenderer().Collect();
    bool bar = false;
    for (auto& c : dl.cmds)
        if (c.kind == DrawCmd::Kind::Text && c.text == "Test Ad: Banner 320x50")
            bar = c.center.y > dl.height - 150 && std::abs(c.center.x - dl.width / 2.f) < 1;
    EXPECT_TRUE(bar);
    // On a notched phone it is 50 points high and stands on the gesture bar, not under it.
    Renderer& r = GetRenderer();
    r.screenWidth = 1080;
    r.screenHeight = 2400;
    r.insets = TypicalInsets(1080, 2400);
    // The screen was changed after the banner loaded, so its box has to be worked out from the
    // current size and insets, not kept from the load.
    ASSERT_EQ(net.bannersShown().size(), 1u);
    sdk::TestNetwork::Box box = net.bannersShown()[0];
    EXPECT_NEAR(box.h, 50 * r.PixelsPerDp(), 0.01f);
    EXPECT_NEAR(box.w, 320 * r.PixelsPerDp(), 0.01f);
    EXPECT_NEAR(box.y + box.h, 2400 - r.insets.bottom, 0.01f);
    // With no inset, the check above would also pass for a banner that ignores the gesture bar.
    EXPECT_GT(r.insets.bottom, 0);
    banner->Hide();
    EXPECT_FALSE(HasText(GetRenderer().Collect(), "Test Ad: Banner 320x50"));
    banner->Show();
    Step(2);
    // Showing the same load again after hiding it is not a new impression.
    EXPECT_EQ(impressions, 1);
    banner->Destroy();
    EXPECT_FALSE(HasText(GetRenderer().Collect(), "Test Ad: Banner 320x50"));
}

TEST_F(TestNetworkTest, AppStateChangesReachListenersInALaterFrame) {
    auto& net = Net();
    std::vector<sdk::AppState> heard;
    net.AddAppStateListener([&](sdk::AppState s) { heard.push_back(s); });
    // The network starts out in the foreground, and repeating the current state must not reach
    // listeners.
    sdk::NotifyApplicationFocus(true);  // already in the foreground: no change
    sdk::NotifyApplicationFocus(false);
    EXPECT_TRUE(heard.empty());
    Step();
    sdk::NotifyApplicationFocus(true);
    Step();
    // Two entries for three notifications, in the order they happened.
    EXPECT_EQ(heard,
              (std::vector<sdk::AppState>{sdk::AppState::Background, sdk::AppState::Foreground}));
}

}  // namespace
}  // namespace jam
