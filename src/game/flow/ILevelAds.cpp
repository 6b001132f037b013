#include "game/flow/ILevelAds.h"

#include <string>

#include "platform/core/Log.h"

// Until the shell plugs in the ad framework, each request goes to the log.
namespace {

class LoggedAds : public ILevelAds {
public:
    void ShowInterstitial() override { jam::Log::Info("ads: interstitial requested (no mediation)"); }
    void RefreshCollapsibleBanner3() override {}
    void ShowRewardedVideo(std::function<void()>) override {
        jam::Log::Warning("ads: no rewarded video available");
    }
    void ShowGamePausedAdd() override { jam::Log::Info("ads: game paused"); }
    void ShowGameFaillScreenAdd() override { jam::Log::Info("ads: game fail screen"); }
    void ShowBackToMainMenuScreenAdd() override { jam::Log::Info("ads: back to main menu"); }
};

std::shared_ptr<ILevelAds>& AdsSlot() {
    static std::shared_ptr<ILevelAds> s = std::make_shared<LoggedAds>();
    return s;
}

}  // namespace

ILevelAds& ILevelAds::Current() {
    return *AdsSlot();
}
void ILevelAds::Use(std::shared_ptr<ILevelAds> ads) {
    AdsSlot() = ads ? std::move(ads) : std::make_shared<LoggedAds>();
}
