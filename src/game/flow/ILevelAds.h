#pragma once
#include <functional>
#include <memory>

namespace jam::game::flow {

// The ad calls of the gameplay screens: the interstitial and the third collapsible banner
// (through the mediation manager), the rewarded video of the continue buttons, and the ad
// events the screens report to the ad event policy (pause, fail screen, home). The default
// goes to the ad framework; a test puts its own in to see every call.
class ILevelAds {
public:
    virtual ~ILevelAds() = default;

    virtual void ShowInterstitial() = 0;
    // Destroys the third collapsible banner and requests a new one; nothing without mediation.
    virtual void RefreshCollapsibleBanner3() = 0;
    // Shows a rewarded video; onRewarded runs only when the player has earned the reward.
    virtual void ShowRewardedVideo(std::function<void()> onRewarded) = 0;

    virtual void ShowGamePausedAdd() = 0;
    virtual void ShowGameFaillScreenAdd() = 0;
    virtual void ShowBackToMainMenuScreenAdd() = 0;
    // The completion screen came up: its ad event, which also counts a completed level for the
    // rating prompt.
    virtual void ShowGameCompleteScreenAdd() {}

    // The ad calls of this run of the game (each engine starts with the ad framework's).
    static ILevelAds& Current();
    // Replaces the ad calls in use; null puts the ad framework back.
    static void Use(std::shared_ptr<ILevelAds> ads);
};

}  // namespace jam::game::flow
