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
#include "platform/core/Object.h"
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

// What start-up needs of the gameplay settings asset, which belongs to the level flow above
// this layer; the game installs where it comes from.
struct StartupGameSettings {
    int vSync = 0;
    int TargetFrameRate = 60;
    int TotalLevels = 0;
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
        float DelayPerIconAd = 0.f;  // until a document gives its DelayPerAd
        // The live version as the document writes it: versions compare part by part.
        std::string UpdateDialogueVersionText;

        // Hooks the game installs: where the gameplay settings come from, what opens the daily
        // reward screen, and what credits a pack (the balances belong to the economy).
        std::function<StartupGameSettings()> gameSettings;
        std::function<bool()> openDailyRewards;
        std::function<void(int coins, int diamonds, const std::string& reason)> credit;
        // The progress commands the framework may use: the level count from the settings,
        // and unlocking every level (the development ads screen).
        std::function<void(int count)> setLevelCount;
        std::function<void()> unlockAllLevels;
        // The no-internet and no-video dialogues on screen; one at a time.
        Ref<Object> noInternetDialogue, noVideoDialogue;
        // The icon ad view of the scene, if one is up; it ends with its scene.
        Ref<Object> iconView;

        std::unique_ptr<IAdNetworkServer> server = std::make_unique<UnwiredAdNetworkServer>();
        IRatingEventSink* ratingEvents = nullptr;  // not owned; the sink removes itself
        std::function<int()> savedLevel;           // the game's saved level, for log lines
        AdDecision decision;
        uint64_t decisionSerial = 0;  // tells late answers of an older request apart
    };
    static SharedState& Shared();

    Template IconAdGO;                     // the icon ad view, set in the scene
    Template NoInternetAvailableDialogue;  // "No internet connection"
    Template NoAdAvailableDialogue;        // "No video available"

    // Working copies of the ids, filled from the settings asset at start-up.
    std::string FLURRY_API_ANDROID, FLURRY_API_IOS, UNITY_ADS, UNITY_PROJECT_ID;
    std::string AppLovinBannerAdUnitID, AppLovinInterstetialAdUnitID, AppLovinRewardedAdUnitID;
    std::string adUnitIdAppOpen, adUnitIDBannerId, adUnitIdIntestetial, adUnitIdNative,
        adUnitIdRewarded, adUnitIdRewardedIntestetial;
    std::string facebookBannerPlacementID, facebookInterPlacementID, facebookRewardedPlacementID;

    // Creation runs the framework's start-up once per process; Start adds the banner refresh
    // when the scene has none.
    void Awake() override;
    void Start() override;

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

    // Start-up steps, in the order they run. Each says whether it completed; a failure ends
    // start-up with "Error Initializing Ads".
    void InitializeSettings();
    static bool AdFileDidLoaded();
    static bool InitializeApplicationBrand();
    static bool InitializeAndLoadAllAds();
    void InitializeIds();
    static bool InitializeIdsStatic();
    void LoadAds();
    static bool LoadAdsStatic();
    // Which of the update, information and privacy dialogues this run shows.
    static void MakeDialogueDecisions();
    // The show-once key of the information dialogue: "InformationVersion" + its version.
    static std::string InformationVersionKey();

    // Links bound to the menu buttons, opened through the device's URL opener. Without a
    // selected brand, or with an empty or unsafe link, nothing opens and a warning says why.
    static void MoreAppsButtonPress();
    static void FBButtonClick();
    static void TwitterButtonClick();
    static void GPlusButtonClick();
    static void InstagramButtonClick();
    static void YoutubeButtonClick();
    static void PrivacyPolicyButtonPress();
    static void RateUsButtonPress();  // the store page of this game
    static void DailyRewardButtonClick();
    static void ShowCBMoreApps() {}

    // True when the device has any network; offline, with the argument set, the no-internet
    // dialogue comes up (one at a time).
    static bool TestInternetReachability(bool showDialogueOnNotReachable);
    static void ShowWatchVideoAdNotAvailableDialogue();

    static std::string GetbundleIdentifier();
    static std::string GetbundleVersion();
    static std::string GetproductName();
    std::string GetUnityAdsGameID() const { return UNITY_ADS; }

    // Packs and unlocks of the development ads screen; the game sells nothing for money.
    static void DisableAllAds();
    static void UnlockAllItems();
    static void UnlockAllLevels();
    static void PurchaseCoinsOne();
    static void PurchaseCoinsTwo();
    static void PurchaseCoinsThree();
    static void PurchaseCoinsFour();
    static void PurchaseCoinsFive();
    static void PurchaseDiamondsOne();
    static void PurchaseDiamondsTwo();
    static void PurchaseDiamondsThree();
    static void PurchaseDiamondsFour();
    static void PurchaseDiamondsFive();
    static void PurchaseCoinsVideoPlay();
    static void AdRewardGetCoins();
    static void StartGamePlay() {}
    static void InitFlurry() {}
    static void LoadUnityAds() {}
    static void CheckAndroidPermissionsUnityNative() {}

    // Rewarded video per network: no network is wired behind these, so none can show; the
    // rewarded videos the player sees come from the mediation manager.
    static bool CanShowUnityAdIncentivized() { return false; }
    static bool CanShowAppLovinAdIncentivized() { return false; }
    static bool CanShowVungleAdIncentivized() { return false; }
    static bool CanShowFacebookAdsIncentivized() { return false; }
    static bool CanShowGoogleMobileAdsAdIncentivized() { return false; }
    static void LoadUnityAdIncentivized() {}
    static void LoadAppLovinAdIncentivized() {}
    static void LoadVungleAdIncentivized() {}
    static void LoadFacebookAdIncentivized() {}
    static void LoadGoogleMobileAdsIncentivized() {}
    static void ShowUnityAdIncentivizedGetCoins();
    static void ShowAppLovinAdIncentivizedGetCoins();
    static void ShowVungleAdIncentivizedGetCoins();
    static void ShowFacebookAdsGetCoins();
    static void ShowGoogleMobileAdIncentivizedGetCoins();

    static void SetAdNetworkServer(std::unique_ptr<IAdNetworkServer> server);
    static void SetRatingEventSink(IRatingEventSink* sink);
    // The game tells the ad layer where its saved level is read (the key lives above ads).
    static void SetSavedLevelSource(std::function<int()> source);
    static void RaiseRatingEvent(const std::string& eventName);
    static const AdDecision& LastDecision() { return Shared().decision; }
};

}  // namespace jam::ads
