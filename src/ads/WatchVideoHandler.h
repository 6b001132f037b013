#pragma once
#include <functional>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam::ads {

// The watch-a-video button of a screen: shows a rewarded ad through the mediation manager and,
// once the reward is earned, runs the callbacks set for the button. Offline the player is told
// there is no internet connection, and without a ready video that none is available.
class WatchVideoHandler : public Component {
public:
    Ref<Object> UI;                   // the button or panel that offers the video
    CallbackList OnVideoAdCompleted;  // what the reward gives
    bool isAdAvailable = false;
    bool isInternetAvailable = false;
    float RefreshRate = 1;  // not used

    void WatchVideo();
    // A video button of the game's own screens (lives, continue, skip level, boosters, the
    // wheel): the active scene's shared handler, made on first use, shows the video with the
    // notices above, and runs reward once it is earned. Each press replaces the reward of the
    // press before (the mediation manager serves one rewarded request at a time); a reward that
    // arrives after the scene is gone pays nothing.
    static void WatchVideoFor(std::function<void()> reward);
    void VideoAdDidCompleted();
    // Shows UI only while a video can be shown.
    void ReloadRewardedAd();

    // No network is wired behind these; the videos come from the mediation manager.
    static bool TryShowUnityAdIncentivized() { return false; }
    static bool TryShowAppLovinAdIncentivized() { return false; }
    static bool TryShowVungleAdIncentivized() { return false; }
    static bool TryShowFacebookAdIncentivized() { return false; }
    static bool TryShowGoogleMobileAdsIncentivized() { return false; }
};

// An older watch-video button that asks the ad framework's own networks, none of which serves
// a video: online it ends in the "No video available" dialogue.
class WatchVideoGetCoins : public Component {
public:
    Ref<Object> UI;
    float RefreshRate = 1;  // not used
    bool isAdAvailable = false;
    bool isInternetAvailable = false;

    void WatchVideoAndGetCoins();
    void ReloadRewardedAd();
};

// Whether the framework's own networks have a video, trying them in their order; shows the
// first that has one. Also true when the mediation manager has a rewarded ad ready.
bool AnyRewardedVideoAvailable(bool countMediation);

// The panel of another network's ads, kept so scenes that hold it still load; it does nothing.
class UnityAdsUIHandler : public Component {
public:
    void ShowAd() {}
    void HideAd() {}
};

}  // namespace jam::ads
