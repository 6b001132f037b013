#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertisementEvent.h"
#include "ads/ApplicationBrand.h"
#include "ads/IAdNetworkServer.h"
#include "ads/IRatingEventSink.h"
#include "ads/IconAd.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace jam::ads {

// What the policy made of the latest ad event or banner request, step by step, for adsim and
// for tests; the game itself never reads it.
struct AdDecision {
    enum class Result { Pending, Served, Failed };
    struct Attempt {
        AdvertisementType network = AdvertisementType::NONE;
        Result result = Result::Pending;
    };

    bool banner = false;
    AdvertisementEventType event = AdvertisementEventType::Default;
    bool eventFound = false;
    AdChoice choice;
    bool held = false;        // stopped by the minimum delay
    float waitSeconds = 0;    // what was left of the delay
    bool adsRemoved = false;  // a network was asked while "RemoveAds" is 1
    bool gaveUp = false;      // the failure limit ended the fall-back chain
    bool iconAd = false;      // the event's icon ad was put up
    std::vector<Attempt> attempts;
};

// The ad framework's scene component and the static operations of the ad event policy: skip
// counts, weighted network choice, the minimum delay between ads, the fall-back chains for
// interstitials and banners, the icon ad, and the rating events the entry points raise.
class AdInitializer : public Component {
public:
    // The framework's state, one per process.
    struct SharedState {
        float AD_SHOW_DELAY = 0;
        float LastTime = -1;
        int TotalFailuresToTest = 10;
        int CurrentFailureIndex = 0;
        int TotalBannerFailuresToTest = 10;
        int CurrentBannerFailureIndex = 0;
        Ref<AdInitializer> intance;
        bool initialized = false;

        std::shared_ptr<ApplicationBrand> SelectedBrand;
        bool ShouldShowUpdateDialogue = false;
        bool ShouldShowInformationDialogue = false;
        bool ShouldShowPrivacyDialogue = false;
        bool WillShowUpdateDialogueOnMainMenu = false;
        bool WillShowInformationDialogue = false;
        bool WillShowPrivacyDialogue = false;
        float UpdateDialogueVersion = 0;
        float InformationDialogueVersion = 0;
        std::string UpdateDialogueText, InformationDialogueText, InformationDialogueHeading;
        std::string PrivacyDialogueText, PrivacyDialogueURL;
        int UpdateDialogueSkipCount = 0;
        bool DailyRewardCheck = false;
        std::vector<IconAd> Icons;
        float DelayPerIconAd = 5.f;

        std::unique_ptr<IAdNetworkServer> server = std::make_unique<UnwiredAdNetworkServer>();
        IRatingEventSink* ratingEvents = nullptr;  // not owned; the sink removes itself
        std::function<int()> savedLevel;           // the game's saved level, for log lines
        AdDecision decision;
        uint64_t decisionSerial = 0;  // tells late answers of an older request apart
    };
    static SharedState& Shared();

    Template IconAdGO;  // the icon ad view, set in the scene

    void Awake() override;

    // Entry points, one per ad event of the game.
    static void ShowGameStartedAdd();
    static void ShowStartButtonPressAdd();
    static void ShowSelectionScreenEntredAd();
    static void ShowGamePlayStartAdd();
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();
    static void ShowMainMenuExitDialogueAdd();
    static void ShowGameplayExitDialogueAdd();

    // For buttons and callback lists.
    void ShowGameStartedAddNonStatic() { ShowGameStartedAdd(); }
    void ShowStartButtonPressAddNonStatic() { ShowStartButtonPressAdd(); }
    void ShowSelectionScreenEntredAdNonStatic() { ShowSelectionScreenEntredAd(); }
    void ShowGamePlayStartAddNonStatic() { ShowGamePlayStartAdd(); }
    void ShowGamePausedAddNonStatic() { ShowGamePausedAdd(); }
    void ShowGameCompleteScreenAddNonStatic() { ShowGameCompleteScreenAdd(); }
    void ShowGameFaillScreenAddNonStatic() { ShowGameFaillScreenAdd(); }
    void ShowBackToMainMenuScreenAddNonStatic() { ShowBackToMainMenuScreenAdd(); }

    static void ShowAdWithEventType(AdvertisementEventType t);
    static void ShowAdWithAdEvent(AdvertisementType typeToShow);
    static void ShowAdWithAdEventUnconditionally(AdvertisementType typeToShow);
    static void ShowAdOnAdFailure(AdvertisementType ae);
    static AdvertisementType FindNextAdEventToShowOnAdEventFailure(AdvertisementType ae);
    static bool IncrementAndTestFailure();
    static void ShowIconAdWithEventType(AdvertisementEventType t);
    static void ShowIconAd();
    static void LogFlurryEvent(const std::string& e);

    static void ShowBannerView();
    static void ShowBannerAdWithAdEventUnconditionally(AdvertisementType typeToShow);
    static void ShowBannerAdOnAdFailure(AdvertisementType ae);
    static AdvertisementType FindNextBannerAdEventToShowOnAdEventFailure(AdvertisementType ae);
    static bool IncrementAndTestBannerFailure();
    static void HideBannerView() {}
    void HideBannerViewNonStatic() {}

    // Interstitials, one per network.
    static void ShowGoogleMobileAdsIntestetial();
    static void ShowChartboost();
    static void ShowUnityAds();
    static void ShowAppLovinInterstetial();
    static void ShowAdColonyInterstetial();
    static void ShowVungleAd();
    static void ShowFacebookInter();

    // Banners, one per network that has them.
    static void ShowGoogleMobileAdsBannerView();
    static void ShowUnityAdsBannerView();
    static void ShowAppLovinBannerView();
    static void ShowVungleAdsBannerView();
    static void ShowFacebookAdsBannerView();

    // Start-up steps that follow the ad settings document.
    static void AdFileDidLoaded();
    static void InitializeApplicationBrand();
    static void InitializeAndLoadAllAds();

    static void SetAdNetworkServer(std::unique_ptr<IAdNetworkServer> server);
    static void SetRatingEventSink(IRatingEventSink* sink);
    // The game tells the ad layer where its saved level is read (the key lives above ads).
    static void SetSavedLevelSource(std::function<int()> source);
    static void RaiseRatingEvent(const std::string& eventName);
    static const AdDecision& LastDecision() { return Shared().decision; }
};

}  // namespace jam::ads
