/*
 * Follows the watch-video button from request to payout on a fake mediation SDK, where the tests
 * themselves complete or fail loads and raise the reward and close events. The handler shows ads
 * through the shared MediationManager and pays by running its completion callbacks, which the
 * fixture counts. Payment is delayed, so the tests step time between earning a reward and checking
 * the count.
 */
#include <gtest/gtest.h>

#include "ads/AdInitializer.h"
#include "ads/AdServices.h"
#include "ads/MediationFakeSdk.h"
#include "ads/MediationManager.h"
#include "ads/WatchVideoHandler.h"
#include "harness/Harness.h"
#include "platform/device/Device.h"
#include "platform/sdk/SdkRegistry.h"
#include "shell/AdScreens.h"

namespace jam {
namespace {

using ads::MediationManager;
using ads::WatchVideoHandler;

// A screen with a watch-video button whose reward counts, on the fake mediation SDK.
class WatchVideoTest : public test::EngineTest {
protected:
    // Order matters: the fake is registered before the ad services that are to use it. The last
    // Step runs the start-up code, after which a rewarded load must be pending, since tests
    // complete one straight away.
    WatchVideoTest() : fake(std::make_shared<test::FakeMediationSdk>()) {
        sdk::Sdks().SetMediation(fake);
        ads::EnsureAdServices();
        shell::AddAdInitializer();
        Object* screen = Object::Create("Screen");
        button = Object::Create("VideoButton", screen);
        handler = screen->AddComponent<WatchVideoHandler>();
        handler->UI = button;
        handler->OnVideoAdCompleted.Add([this] { ++rewards; });
        Step();
    }
    // Valid only after the fixture's constructor has set up the services; the pointer is not
    // checked.
    MediationManager& m() { return *MediationManager::instance; }
    bool Shows(const char* name) { return Object::Find(name) != nullptr; }

    std::shared_ptr<test::FakeMediationSdk> fake;
    Object* button = nullptr;
    WatchVideoHandler* handler = nullptr;
    int rewards = 0;
};

// Checks at 0.1 s and 0.2 s fall on either side of the payout delay. A repeated report must not
// pay again.
TEST_F(WatchVideoTest, TheRewardRunsOnceAfterACompletedVideoAndNeverAfterAnEarlyClose) {
    auto ad = fake->rewarded.Complete();
    handler->ReloadRewardedAd();
    EXPECT_TRUE(button->activeSelf());
    handler->WatchVideo();
    ASSERT_TRUE(ad->shown);
    ad->onReward({"coins", 1});
    StepSeconds(0.1);
    EXPECT_EQ(rewards, 0);  // the reward comes 0.15 s after it is earned
    StepSeconds(0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log_.HasLine("Video Ad Completely Shown. WOW"));
    ad->onReward({"coins", 1});  // a second report of the same reward
    StepSeconds(0.5);
    EXPECT_EQ(rewards, 1);
    // The test requests no load before completing the second one, so that request has to come from
    // the code under test.
    ad->events.OnAdFullScreenContentClosed();

    // The next video is closed before its end: no reward.
    auto second = fake->rewarded.Complete();
    handler->WatchVideo();
    ASSERT_TRUE(second->shown);
    second->events.OnAdFullScreenContentClosed();
    StepSeconds(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(Shows("NoVideoDialogue"));
}

// The screen is destroyed after the reward is earned but before the delay ends, so the waiting
// payout must be dropped along with its log line.
TEST_F(WatchVideoTest, ARewardAfterTheScreenIsGoneGivesNothing) {
    auto ad = fake->rewarded.Complete();
    handler->WatchVideo();
    ad->onReward({"coins", 1});
    Object::Destroy(Object::Find("Screen"));
    StepSeconds(0.5);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(log_.Contains("Video Ad Completely Shown"));
}

TEST_F(WatchVideoTest, WithoutAVideoOrOfflineThePlayerIsToldAndNothingIsPaidLater) {
    fake->rewarded.Fail();
    // Both rewarded kinds have to fail, or there could still be something to show.
    fake->rewardedInterstitials.Fail();
    handler->ReloadRewardedAd();
    EXPECT_FALSE(button->activeSelf());
    handler->WatchVideo();
    Step();
    EXPECT_TRUE(Shows("NoVideoDialogue"));
    // An action left behind here would be run by the next reward, whoever asked for it.
    EXPECT_FALSE(m().Action);
    // A video that loads meanwhile and rewards some other request pays this button nothing.
    auto ad = fake->rewarded.Complete();
    m().ShowRewardedAd([] {});
    ad->onReward({"coins", 1});
    StepSeconds(0.5);
    EXPECT_EQ(rewards, 0);

    // The old dialogue is removed so that the check below cannot be met by a leftover.
    Object::Destroy(Object::Find("NoVideoDialogue"));
    Device::SetReachability(NetworkReachability::NotReachable);
    size_t loads = fake->rewarded.pending.size();
    handler->WatchVideo();
    Step();
    EXPECT_TRUE(Shows("NoInternetDialogue"));
    EXPECT_FALSE(Shows("NoVideoDialogue"));
    // An unchanged count shows that no load is requested while offline.
    EXPECT_EQ(fake->rewarded.pending.size(), loads);
}

// A completed rewarded load makes no difference to this component: it still ends with
// isAdAvailable false, and reloading hides the button.
TEST_F(WatchVideoTest, TheOlderButtonAsksEveryNetworkAndEndsInTheNoVideoDialogue) {
    auto* old = Object::Create("Old")->AddComponent<ads::WatchVideoGetCoins>();
    old->UI = button;
    fake->rewarded.Complete();
    old->WatchVideoAndGetCoins();
    Step();
    EXPECT_TRUE(old->isInternetAvailable);
    EXPECT_FALSE(old->isAdAvailable);
    EXPECT_TRUE(log_.HasLine(" Ad Available : False"));
    EXPECT_TRUE(Shows("NoVideoDialogue"));
    old->ReloadRewardedAd();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(log_.HasLine("Can show rewarded addFalse"));
}

}  // namespace
}  // namespace jam
