#include "game/flow/ILevelAds.h"

#include "ads/AdInitializer.h"
#include "ads/MediationManager.h"
#include "ads/WatchVideoHandler.h"
#include "platform/core/Log.h"
#include "platform/core/PerEngine.h"

namespace jam::game::flow {

namespace {

// The mediation manager lives for the process once the ad services are up; without it the
// interstitial and banner calls are skipped and a rewarded video is never granted.
class FrameworkAds : public ILevelAds {
public:
    void ShowInterstitial() override {
        if (auto* m = jam::ads::MediationManager::instance.get())
            m->ShowinterstitialAd();
        else
            jam::Log::Info("ads: no mediation manager; no interstitial");
    }
    void RefreshCollapsibleBanner3() override {
        if (auto* m = jam::ads::MediationManager::instance.get()) {
            m->DestroyCollapsibleBannerAd_3();
            m->RequestCollapsibleBannerView_3();
        }
    }
    // Through the screen's watch-video handler, so the player is told when there is no
    // internet connection or no video.
    void ShowRewardedVideo(std::function<void()> onRewarded) override {
        jam::ads::WatchVideoHandler::WatchVideoFor(std::move(onRewarded));
    }
    void ShowGamePausedAdd() override { jam::ads::AdInitializer::ShowGamePausedAdd(); }
    void ShowGameFaillScreenAdd() override { jam::ads::AdInitializer::ShowGameFaillScreenAdd(); }
    void ShowBackToMainMenuScreenAdd() override {
        jam::ads::AdInitializer::ShowBackToMainMenuScreenAdd();
    }
    void ShowGameCompleteScreenAdd() override {
        jam::ads::AdInitializer::ShowGameCompleteScreenAdd();
    }
};

struct AdsInUse {
    std::shared_ptr<ILevelAds> ads = std::make_shared<FrameworkAds>();
};

std::shared_ptr<ILevelAds>& AdsSlot() {
    return jam::PerEngine<AdsInUse>().ads;
}

}  // namespace

ILevelAds& ILevelAds::Current() {
    return *AdsSlot();
}
void ILevelAds::Use(std::shared_ptr<ILevelAds> ads) {
    // The slot is never left null, which Current relies on. A reference taken from Current earlier
    // may dangle after this, since the slot gives up its share of the old object.
    AdsSlot() = ads ? std::move(ads) : std::make_shared<FrameworkAds>();
}

}  // namespace jam::game::flow
