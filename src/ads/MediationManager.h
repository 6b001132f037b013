#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/mediation/MediationSettings.h"
#include "analytics/UIManagerScript.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/MediationSdk.h"

namespace jam::ads {

// Loads and shows every ad of the game through the mediation SDK: one standard banner, three
// collapsible banners, an interstitial, a rewarded ad, a rewarded interstitial (standing in
// when the rewarded ad is not ready) and three app-open ads. Reloads a full-screen ad after it
// closes, shows an app-open ad when the game returns to the foreground, and reports every ad
// event to the three analytics reporters. The first one is the instance and lives for the
// process; a later one stays idle.
class MediationManager : public Component {
public:
    using AdType = analytics::UIManagerScript::AdType;
    using Clock = std::chrono::system_clock;
    static Ref<MediationManager> instance;

    Ref<Object> AppOpenPanel;
    std::function<void()> Action;
    sdk::AdPosition collapsibleBannerPos_1 = sdk::AdPosition::Top;
    sdk::AdPosition collapsibleBannerPos_2 = sdk::AdPosition::Top;
    sdk::AdPosition collapsibleBannerPos_3 = sdk::AdPosition::Top;

    std::string _AdoptiveBannerAdUnitId, _InterstitialAdUnitId, _RewardedAdUnitId;
    std::string _AppOpenAdUnitId_1, _AppOpenAdUnitId_2, _AppOpenAdUnitId_3;
    std::string CollapsibleBannerAdUnitId_1, CollapsibleBannerAdUnitId_2,
        CollapsibleBannerAdUnitId_3;
    std::string _RewardedInterstitialadUnitId;

    std::shared_ptr<sdk::BannerView> _bannerView;
    std::shared_ptr<sdk::InterstitialAd> _interstitialAd;
    std::shared_ptr<sdk::RewardedAd> _rewardedAd;
    std::shared_ptr<sdk::RewardedInterstitialAd> _rewardedInterstitialAd;
    std::shared_ptr<sdk::AppOpenAd> _appOpenAd_1, _appOpenAd_2, _appOpenAd_3;
    std::shared_ptr<sdk::BannerView> CollapsibleBanner_1, CollapsibleBanner_2, CollapsibleBanner_3;

    Clock::duration TIMEOUT = std::chrono::hours(4);
    Clock::time_point _expireTime{};
    bool isMaxBannerShow = false;
    bool isCollapsibleShow_1 = false, isCollapsibleShow_2 = false, isCollapsibleShow_3 = false;

    // The local date and time; tests move it to check the app-open expiry.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    // The keyword of the rewarded interstitial request.
    static constexpr const char* kRewardedInterstitialKeyword = "casual-puzzle-game";
    static constexpr float kRewardDelaySeconds = 0.15f;

    MediationManager() { ApplySettings(MediationSettings{}); }
    void ApplySettings(const MediationSettings& s);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Standard banner.
    void RequestBannerView();
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();

    // Collapsible banners.
    void RequestCollapsibleBannerView_1() { RequestCollapsibleBannerView(1); }
    void RequestCollapsibleBannerView_2() { RequestCollapsibleBannerView(2); }
    void RequestCollapsibleBannerView_3() { RequestCollapsibleBannerView(3); }
    void ShowCollapibleBannerOnPeriority_1() { ShowCollapibleBannerOnPeriority(1); }
    void ShowCollapibleBannerOnPeriority_2() { ShowCollapibleBannerOnPeriority(2); }
    void ShowCollapibleBannerOnPeriority_3() { ShowCollapibleBannerOnPeriority(3); }
    void Common_HideBanners();
    void HideBanners_1() { HideBanners(1); }
    void HideBanners_2() { HideBanners(2); }
    void ShowCollapsibleBannerAd_1() { ShowCollapsibleBannerAd(1); }
    void ShowCollapsibleBannerAd_2() { ShowCollapsibleBannerAd(2); }
    void ShowCollapsibleBannerAd_3() { ShowCollapsibleBannerAd(3); }
    void HideCollapsibleBannerAd_1() { HideCollapsibleBannerAd(1); }
    void HideCollapsibleBannerAd_2() { HideCollapsibleBannerAd(2); }
    void HideCollapsibleBannerAd_3() { HideCollapsibleBannerAd(3); }
    void DestroyCollapsibleBannerAd_1() { DestroyCollapsibleBannerAd(1); }
    void DestroyCollapsibleBannerAd_2() { DestroyCollapsibleBannerAd(2); }
    void DestroyCollapsibleBannerAd_3() { DestroyCollapsibleBannerAd(3); }
    void CreateCollapsibleBannerView_1() { CreateCollapsibleBannerView(1); }
    void CreateCollapsibleBannerView_2() { CreateCollapsibleBannerView(2); }
    void CreateCollapsibleBannerView_3() { CreateCollapsibleBannerView(3); }
    void ChangeCollapsibleBannerPosition_1(sdk::AdPosition p) {
        ChangeCollapsibleBannerPosition(1, p);
    }
    void ChangeCollapsibleBannerPosition_2(sdk::AdPosition p) {
        ChangeCollapsibleBannerPosition(2, p);
    }
    void ChangeCollapsibleBannerPosition_3(sdk::AdPosition p) {
        ChangeCollapsibleBannerPosition(3, p);
    }

    // Interstitial.
    void RequestInterstitialAd();
    void ShowinterstitialAd();
    void DestroyInterstitialAd();

    // Rewarded ad and rewarded interstitial.
    void RequestRewardedAd();
    void ShowRewardedAd(std::function<void()> action);
    // Whether ShowRewardedAd would show something now (the rewarded ad or its stand-in).
    bool IsRewardedAdReady() const;
    void DestroyRewardedAd();
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd(std::function<void()> action);
    void ShowrewardedInterstitialAdNone();
    void AllRewardedAds_Success();
    void RegisterReloadHandler(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad);

    // App-open ads.
    void RequestAppOpenAd_1() { RequestAppOpenAd(1); }
    void RequestAppOpenAd_2() { RequestAppOpenAd(2); }
    void RequestAppOpenAd_3() { RequestAppOpenAd(3); }
    void OnAppStateChanged(sdk::AppState state);
    void ShowAd();
    void DestroyAd() { DestroyAppOpenAd(1); }
    void DestroyAd_2() { DestroyAppOpenAd(2); }
    void DestroyAd_3() { DestroyAppOpenAd(3); }

    // A full-screen ad (interstitial, rewarded, rewarded interstitial, app-open) is on screen:
    // from its Show until the SDK reports that same ad closed or failed, or the manager destroys
    // it. An ad refused because another is up ends only itself: the one on screen still counts.
    bool FullScreenAdShowing() const { return !onScreen_.empty(); }
    static bool AnyFullScreenAdShowing();
    // Runs fn now when no full-screen ad is on screen, else once the one showing has gone.
    void AfterFullScreenAd(std::function<void()> fn);

    // The response information of the ad on a slot, for the revenue and click records.
    std::optional<sdk::ResponseInfo> GetResponseInfo(AdType t) const;

    // Paid-event figures: the value in micro-units divided by 1000, remainder dropped.
    static int64_t PaidEcpm(int64_t valueMicros) { return valueMicros / 1000; }
    static int PaidAdId(AdType t);
    static double ImpressionValue(AdType t);

private:
    struct Collapsible {
        std::shared_ptr<sdk::BannerView>& banner;
        sdk::AdPosition& pos;
        std::string& unitId;
        bool& shown;
        AdType type;
    };
    Collapsible Slot(int n);
    std::shared_ptr<sdk::AppOpenAd>& AppOpenSlot(int n);

    void RequestCollapsibleBannerView(int n);
    void ShowCollapibleBannerOnPeriority(int n);
    void HideBanners(int n);
    void ShowCollapsibleBannerAd(int n);
    void HideCollapsibleBannerAd(int n);
    void DestroyCollapsibleBannerAd(int n);
    void CreateCollapsibleBannerView(int n);
    void ChangeCollapsibleBannerPosition(int n, sdk::AdPosition p);
    Routine ChangePositionRoutine(int n, sdk::AdPosition p);
    void RequestAppOpenAd(int n);
    void DestroyAppOpenAd(int n);
    void OnAppOpenLoaded(int n, std::shared_ptr<sdk::AppOpenAd> ad,
                         std::optional<sdk::AdError> err);
    void OnRewardEarned();
    void HideAppOpenPanel();

    struct Extra {
        std::function<void(MediationManager&)> opened, closed;
        bool closedLogAfter = false;  // the action runs before the close line
        std::function<void(MediationManager&, const sdk::AdError&)> failed;
    };
    void SubscribeFullScreen(sdk::FullScreenAd& ad, AdType t, const std::string& label,
                             Extra extra);
    void SubscribeBanner(sdk::BannerView& b, AdType t, const std::string& label);
    void SubscribeCommon(sdk::AdEvents& e, AdType t, const std::string& label);

    void ReportLoaded(AdType t);
    void ReportLoadFailed(AdType t);
    void ReportImpression(AdType t);
    void ReportClicked(AdType t);
    void ReportPaid(AdType t, const sdk::AdValue& value);

    void FullScreenAdShown(const sdk::FullScreenAd* ad);
    void FullScreenAdEnded(const sdk::FullScreenAd* ad);
    void DestroyingFullScreenAd(const sdk::FullScreenAd* ad);

    int appStateListener_ = 0;
    // The ads shown and not yet ended, in the order shown: identities only, never dereferenced.
    std::vector<const sdk::FullScreenAd*> onScreen_;
    std::vector<std::function<void()>> afterFullScreen_;
};

}  // namespace jam::ads
