// AdInitializer's start-up, its dialogue decisions, and the operations bound to menu buttons.
#include <array>

#include "ads/AdInitializer.h"
#include "ads/AdPrefKeys.h"
#include "ads/AdText.h"
#include "ads/AdvertisementHandler.h"
#include "ads/BannerDisplayManager.h"
#include "ads/Constants.h"
#include "ads/MediationManager.h"
#include "ads/QELTSettings.h"
#include "ads/iOSATTHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefKey.h"

namespace jam::ads {

namespace {

// Looks at the object itself, then goes depth first through its children and stops at the first
// match. The object must not be null.
template <class T>
bool SceneHas(Object* o) {
    if (o->GetComponent<T>()) return true;
    for (int i = 0; i < o->childCount(); ++i)
        if (SceneHas<T>(o->GetChild(i))) return true;
    return false;
}

// Only the active scene's roots are walked, so a component living in another loaded scene does not
// count.
template <class T>
bool ActiveSceneHas() {
    for (auto& root : Engine::Current().scenes().active().roots())
        if (SceneHas<T>(root.get())) return true;
    return false;
}

// A setting still holding its placeholder (its own name) or nothing is not an id.
bool IsSet(const std::string& value, const char* settingName) {
    return !value.empty() && value != settingName;
}

// Opens one of the links the menus bind to; says why when nothing opens.
void OpenLink(const char* what, const std::string& url) {
    if (url.empty()) {
        Log::Warning(std::string(what) + ": no link is set; nothing opens");
        return;
    }
    // The opener takes https and the store's own links only, and logs what it refuses.
    Device::OpenURL(url);
}

// The selected brand, or null with a warning naming the operation that needed it.
const ApplicationBrand* Brand(const char* what) {
    const auto& b = AdInitializer::Shared().SelectedBrand;
    if (!b) Log::Warning(std::string(what) + ": no brand is selected; nothing opens");
    // The pointer is borrowed from SelectedBrand and is good only while that brand stays selected,
    // so callers use it at once and do not keep it.
    return b.get();
}

AdInitializer* Instance(const char* what) {
    AdInitializer* self = AdInitializer::Shared().intance.get();
    if (!self) Log::Warning(std::string(what) + ": no AdInitializer in this scene; nothing done");
    return self;
}

// One dialogue of its kind on screen: a second request while it shows is dropped.
void ShowOnce(Ref<Object>& shown, const Template& dialogue, const char* what) {
    // The order of the tests decides what is logged. A repeated request ends silently, and a
    // missing component is reported before a missing dialogue, because callers without a component
    // pass an empty template.
    if (shown) return;
    AdInitializer* self = Instance(what);
    if (!self) return;
    if (!dialogue) {
        Log::Warning(std::string(what) + ": this scene has no such dialogue");
        return;
    }
    shown = Resources::Instantiate(dialogue);
}

void Credit(int coins, int diamonds, const char* reason) {
    auto& credit = AdInitializer::Shared().credit;
    if (!credit) {
        Log::Warning(std::string(reason) + ": nothing credits packs in this build");
        return;
    }
    credit(coins, diamonds, reason);
}

}  // namespace

// Registers the component before anything is loaded, because the load leads to InitializeIdsStatic
// and LoadAdsStatic, which look the component up and fail without it.
void AdInitializer::Awake() {
    auto& s = Shared();
    Log::Info("****************** Advertisement Start ******************");
    RegisterReplacingInstance(s.intance, this);
    iOSATTHandler::RequestAuthorizationTracking();
    // A later scene's component takes over as the instance but does not repeat start-up. After a
    // failed start-up the flag is still false, so the next component to wake tries again.
    if (s.initialized) return;

    s.SelectedBrand = QELTSettings::Get().Brand;
    // Runs ahead of the ad file, so the frame rate and the level count are set even when loading
    // the ads fails.
    InitializeSettings();
    // The handler reads the stored document when it is first asked for; the ad file asset then
    // goes on through the brand to the ids and the dialogue decisions.
    bool ok = AdvertisementHandler::GetInstance().LoadAdvertisementSettingsOffline();
    if (!ok) {
        Log::Error("Error Initializing Ads");
        return;
    }
    Log::Info(std::string("Ads Are Initialized ") + (s.initialized ? "True" : "False"));
}

// A manager already placed in the scene is left with its own Display value; only one created here
// is set to Show.
void AdInitializer::Start() {
    if (ActiveSceneHas<BannerDisplayManager>()) return;
    Object* o = Object::Create("BannerDisplayManager");
    o->AddComponent<BannerDisplayManager>()->Display = BannerDisplayManager::BannerDisplay::Show;
}

void AdInitializer::InitializeSettings() {
    Log::Info("Initializing Frame Rate");
    auto& source = Shared().gameSettings;
    if (!source) {
        Log::Warning("No gameplay settings for the ad start-up; frame rate and TotalLevels kept");
        return;
    }
    // Asked once and kept as a copy, so the frame settings and the level count come from the same
    // answer. The frame settings still apply when no setLevelCount hook is installed.
    StartupGameSettings g = source();
    Device::SetVSyncCount(g.vSync);
    Device::SetTargetFrameRate(g.TargetFrameRate);
    if (auto& set = Shared().setLevelCount) {
        set(g.TotalLevels);
    } else {
        Log::Warning("No progress commands for the ad start-up; TotalLevels kept");
    }
}

bool AdInitializer::AdFileDidLoaded() {
    return InitializeApplicationBrand();
}

// The name comes from the handler itself, so the handler must have read it before this step runs.
bool AdInitializer::InitializeApplicationBrand() {
    auto& h = AdvertisementHandler::GetInstance();
    return h.GetBrandDetailOffline(h.ApplicationBrandNameSTR);
}

// The ids come first because LoadAds reads the members that InitializeIds fills; the other way
// round it would report them as not set and pass none to the mediation manager. Either step fails
// only when no component is registered.
bool AdInitializer::InitializeAndLoadAllAds() {
    Log::Info("Will Initialize ads now");
    if (!InitializeIdsStatic()) return false;
    Log::Info("All Ad Ids Are Initialized");
    if (!LoadAdsStatic()) return false;
    Log::Info("All Ads Are Loaded");
    return true;
}

bool AdInitializer::InitializeIdsStatic() {
    AdInitializer* self = Instance("InitializeIds");
    if (self) self->InitializeIds();
    return self != nullptr;
}

bool AdInitializer::LoadAdsStatic() {
    AdInitializer* self = Instance("LoadAds");
    if (self) self->LoadAds();
    return self != nullptr;
}

// Copies the settings into the component, with two exceptions. The delay goes to the shared state,
// where ShowAdWithAdEvent reads it and where it is 0 until now, and the AdColony ids go to
// Constants. Except for the second Flurry key, the platform ids are the Android ones.
void AdInitializer::InitializeIds() {
    QELTSettings& q = QELTSettings::Get();
    FLURRY_API_ANDROID = q.FLURRY_API_ANDROID;
    FLURRY_API_IOS = q.FLURRY_API_IOS;
    Shared().AD_SHOW_DELAY = q.AD_SHOW_DELAY;
    Log::Info("Delay in Ads" + text::FormatFloat(q.AD_SHOW_DELAY));
    UNITY_ADS = q.UNITY_ADS_ANDROID;
    UNITY_PROJECT_ID = q.UNITY_PROJECT_ID_ANDROID;
    adUnitIdAppOpen = q.AD_UNIT_ID_APP_OPEN_ANDROID;
    adUnitIDBannerId = q.AD_UNIT_ID_BANNER_ANDROID;
    adUnitIdIntestetial = q.AD_UNIT_ID_INTERSTETIAL_ANDROID;
    adUnitIdNative = q.AD_UNIT_ID_NATIVE_ANDROID;
    adUnitIdRewarded = q.AD_UNIT_ID_REWARDED_ANDROID;
    adUnitIdRewardedIntestetial = q.AD_UNIT_ID_REWARDED_INTER_ANDROID;
    Constants::Get().ADCOLONY_APP_ID = q.ADCOLONY_APP_ID_ANDROID;
    Constants::Get().ADCOLONY_INTERSTITIAL_ZONE_ID = q.ADCOLONY_APP_ZONE_ID_ANDROID;
    AppLovinBannerAdUnitID = q.APPLOVIN_BANNER_ADUNIT_ID_ANDROID;
    AppLovinInterstetialAdUnitID = q.APPLOVIN_INTERSTETIAL_ADUNIT_ID_ANDROID;
    AppLovinRewardedAdUnitID = q.APPLOVIN_REWARDED_ADUNIT_ID_ANDROID;
    facebookBannerPlacementID = q.FACEBOOK_BANNER_PLACEMENT_ID_ANDROID;
    facebookInterPlacementID = q.FACEBOOK_INTER_PLACEMENT_ID_ANDROID;
    facebookRewardedPlacementID = q.FACEBOOK_REWARDED_PLACEMENT_ID_ANDROID;
}

void AdInitializer::LoadAds() {
    auto& s = Shared();
    // Ids and keys stay out of the log: only whether each one is set.
    struct Id {
        const char* name;
        // A reference, so no id is copied; it is good for this call because the strings belong to
        // the component and to Constants.
        const std::string& value;
        const char* setting;
    };
    // Each row carries the setting's name beside the logged name because a placeholder equals the
    // former: UNITY_ADS holding the text UNITY_ADS_ANDROID counts as not set. The size must match
    // the rows, since a missing row would leave a reference unbound and not compile.
    const std::array<Id, 17> ids = {{
        {"FLURRY_API", FLURRY_API_ANDROID, "FLURRY_API_ANDROID"},
        {"UNITY_ADS", UNITY_ADS, "UNITY_ADS_ANDROID"},
        {"UNITY_PROJECT_ID", UNITY_PROJECT_ID, "UNITY_PROJECT_ID_ANDROID"},
        {"adUnitIdAppOpen", adUnitIdAppOpen, "AD_UNIT_ID_APP_OPEN_ANDROID"},
        {"adUnitIDBannerId", adUnitIDBannerId, "AD_UNIT_ID_BANNER_ANDROID"},
        {"adUnitIdIntestetial", adUnitIdIntestetial, "AD_UNIT_ID_INTERSTETIAL_ANDROID"},
        {"adUnitIdNative", adUnitIdNative, "AD_UNIT_ID_NATIVE_ANDROID"},
        {"adUnitIdRewarded", adUnitIdRewarded, "AD_UNIT_ID_REWARDED_ANDROID"},
        {"adUnitIdRewardedIntestetial", adUnitIdRewardedIntestetial,
         "AD_UNIT_ID_REWARDED_INTER_ANDROID"},
        {"ADCOLONY_APP_ID", Constants::Get().ADCOLONY_APP_ID, "ADCOLONY_APP_ID_ANDROID"},
        {"ADCOLONY_ZONE_ID", Constants::Get().ADCOLONY_INTERSTITIAL_ZONE_ID,
         "ADCOLONY_APP_ZONE_ID_ANDROID"},
        {"AppLovinBannerAdUnitID", AppLovinBannerAdUnitID, "APPLOVIN_BANNER_ADUNIT_ID_ANDROID"},
        {"AppLovinInterstetialAdUnitID", AppLovinInterstetialAdUnitID,
         "APPLOVIN_INTERSTETIAL_ADUNIT_ID_ANDROID"},
        {"AppLovinRewardedAdUnitID", AppLovinRewardedAdUnitID,
         "APPLOVIN_REWARDED_ADUNIT_ID_ANDROID"},
        {"facebookBannerPlacementID", facebookBannerPlacementID,
         "FACEBOOK_BANNER_PLACEMENT_ID_ANDROID"},
        {"facebookInterPlacementID", facebookInterPlacementID,
         "FACEBOOK_INTER_PLACEMENT_ID_ANDROID"},
        {"facebookRewardedPlacementID", facebookRewardedPlacementID,
         "FACEBOOK_REWARDED_PLACEMENT_ID_ANDROID"},
    }};
    std::string set, unset;
    for (const Id& id : ids) {
        std::string& list = IsSet(id.value, id.setting) ? set : unset;
        // The separator is added only when the list has an entry already, giving for example
        // "FLURRY_API, UNITY_ADS".
        list += (list.empty() ? "" : ", ") + std::string(id.name);
    }
    Log::Info("Ad ids set: " + (set.empty() ? std::string("none") : set));
    if (!unset.empty()) Log::Warning("Ad ids not set: " + unset);

    // The mediation manager loads with the settings' ad units when it has not started yet; a
    // placeholder keeps the unit it was built with.
    if (MediationManager* m = MediationManager::instance.get(); m && !m->started()) {
        // Writes straight into the manager's member through the reference. It has to happen before
        // the manager starts, which is why a started one is passed over above.
        auto use = [](std::string& unit, const std::string& value, const char* setting) {
            if (IsSet(value, setting)) unit = value;
        };
        use(m->_AdoptiveBannerAdUnitId, adUnitIDBannerId, "AD_UNIT_ID_BANNER_ANDROID");
        use(m->_InterstitialAdUnitId, adUnitIdIntestetial, "AD_UNIT_ID_INTERSTETIAL_ANDROID");
        use(m->_RewardedAdUnitId, adUnitIdRewarded, "AD_UNIT_ID_REWARDED_ANDROID");
        use(m->_RewardedInterstitialadUnitId, adUnitIdRewardedIntestetial,
            "AD_UNIT_ID_REWARDED_INTER_ANDROID");
        // There is one app-open setting for three units, so all three get the same id.
        for (std::string* unit :
             {&m->_AppOpenAdUnitId_1, &m->_AppOpenAdUnitId_2, &m->_AppOpenAdUnitId_3})
            use(*unit, adUnitIdAppOpen, "AD_UNIT_ID_APP_OPEN_ANDROID");
    }

    // Set before the dialogue decisions, so an unreadable version there does not count as a failed
    // start-up. It also keeps later Awake calls from coming back here, so the skip counter below
    // moves once per run and not once per scene.
    s.initialized = true;
    MakeDialogueDecisions();
    Log::Info(std::string("Dialogues this run: update ") +
              (s.WillShowUpdateDialogueOnMainMenu ? "yes" : "no") + ", information " +
              (s.WillShowInformationDialogue ? "yes" : "no") + ", privacy " +
              (s.WillShowPrivacyDialogue ? "yes" : "no"));
    if (keys::RemoveAds.Get() != 1)
        Log::Info("UnityAd analytics registration is not wired on this platform");
}

// The version is part of the key, so a notice with a new version is shown even to a player who has
// seen an older one. Code that marks the notice as shown has to build the key here too.
std::string AdInitializer::InformationVersionKey() {
    return keys::kInformationVersionPrefix + text::FormatFloat(Shared().InformationDialogueVersion);
}

void AdInitializer::MakeDialogueDecisions() {
    auto& s = Shared();
    // With a skip count of 3 and a stored 0, three runs stay quiet and store 1, 2 and 3; the
    // fourth finds 3 < 3 false, stores 0 and lets the dialogue through. A skip count of 0 leaves
    // the stored counter alone and skips no run.
    if (s.ShouldShowUpdateDialogue && s.UpdateDialogueSkipCount != 0) {
        int skipped = keys::UpdateDialogueSkip.Get();
        if (skipped < s.UpdateDialogueSkipCount) {
            s.ShouldShowUpdateDialogue = false;
            ++skipped;
        } else {
            skipped = 0;
        }
        keys::UpdateDialogueSkip.Set(skipped);
    }
    // A version that cannot be read turns only the update dialogue off: the privacy and
    // information notices do not depend on it.
    const std::string& installedText = QELTSettings::Get().BUNDLE_VERSION;
    auto installed = text::ParseVersion(installedText);
    if (!installed) {
        Log::Warning("BUNDLE_VERSION '" + installedText +
                     "' is not a version; no update dialogue this run");
        s.ShouldShowUpdateDialogue = false;
    } else if (s.ShouldShowUpdateDialogue) {
        // Uses the version's text and not the float beside it: as a number, 1.10 is the same as
        // 1.1 and lies below 1.9. It is parsed only while the dialogue is still wanted, so a
        // skipped run logs no warning about it.
        auto live = text::ParseVersion(s.UpdateDialogueVersionText);
        if (!live) {
            Log::Warning("LiveVersion '" + s.UpdateDialogueVersionText +
                         "' is not a version; no update dialogue this run");
            s.ShouldShowUpdateDialogue = false;
        } else {
            // Only an older installed version gets the dialogue: 1.9 against a live 1.10 compares
            // 9 with 10 and shows it, while equal versions do not.
            s.ShouldShowUpdateDialogue = text::CompareVersions(*installed, *live) < 0;
        }
    }

    // The show-once keys are written when the dialogue is shown, so a run that ends before it
    // appears does not lose the notice.
    if (s.ShouldShowPrivacyDialogue) {
        Log::Info("Show Privacy Policy");
        if (keys::PrivacyPolicy.Get() == 0) s.WillShowPrivacyDialogue = true;
    }
    if (s.ShouldShowInformationDialogue) {
        // The key string is a temporary that lives to the end of this statement, so the PrefKey is
        // built and read in one expression.
        s.WillShowInformationDialogue = PrefKey<int>{InformationVersionKey().c_str(), 0}.Get() == 0;
    } else {
        Log::Error("Dont Show");
    }
    // Copied last, once the skip count and the version test have both had their say.
    s.WillShowUpdateDialogueOnMainMenu = s.ShouldShowUpdateDialogue;
}

// Without a brand the warning comes from Brand and OpenLink is not reached, so one press logs one
// reason. The other brand links work the same way.
void AdInitializer::MoreAppsButtonPress() {
    if (auto* b = Brand("More apps")) OpenLink("More apps", b->MoreAppURL_Android);
}

void AdInitializer::FBButtonClick() {
    if (auto* b = Brand("Facebook page")) OpenLink("Facebook page", b->FB_URL);
}

void AdInitializer::TwitterButtonClick() {
    if (auto* b = Brand("Twitter page")) OpenLink("Twitter page", b->Twitter_URL);
}

void AdInitializer::GPlusButtonClick() {
    if (auto* b = Brand("GPlus page")) OpenLink("GPlus page", b->GPlus_URL);
}

void AdInitializer::InstagramButtonClick() {
    auto* b = Brand("Instagram page");
    if (!b) return;
    Log::Info("Opening Instagram " + b->Instagram_URL);
    OpenLink("Instagram page", b->Instagram_URL);
}

void AdInitializer::YoutubeButtonClick() {
    auto* b = Brand("Youtube page");
    if (!b) return;
    Log::Info("Opening Youtube " + b->Youtube_URL);
    OpenLink("Youtube page", b->Youtube_URL);
}

void AdInitializer::PrivacyPolicyButtonPress() {
    // This link comes from the shared state and not from the brand, so it can open with no brand
    // selected.
    const std::string& url = Shared().PrivacyDialogueURL;
    Log::Info("Opening URL " + url);
    OpenLink("Privacy policy", url);
}

void AdInitializer::RateUsButtonPress() {
    QELTSettings& q = QELTSettings::Get();
    // Both parts are tested because a placeholder in either would still make a link that is not
    // empty. They are joined with nothing between them, so the prefix must hold all that comes
    // before the package id.
    if (!IsSet(q.STORE_PAGE_PREFIX, "STORE_PAGE_PREFIX") ||
        !IsSet(q.ANDROID_PACKAGE, "ANDROID_PACKAGE")) {
        Log::Warning("Rate us: the store page prefix or the package id is not set; nothing opens");
        return;
    }
    OpenLink("Rate us", q.STORE_PAGE_PREFIX + q.ANDROID_PACKAGE);
}

void AdInitializer::DailyRewardButtonClick() {
    auto& open = Shared().openDailyRewards;
    // The empty hook is tested first, since calling it would throw. A hook that returns false gets
    // the same warning.
    if (!open || !open()) Log::Warning("Daily rewards: this scene has no daily reward screen");
}

bool AdInitializer::TestInternetReachability(bool showDialogueOnNotReachable) {
    // Having a network is enough for true; no request is sent to see whether the internet answers.
    if (Device::Reachability() != NetworkReachability::NotReachable) return true;
    if (showDialogueOnNotReachable) {
        AdInitializer* self = Shared().intance.get();
        // An empty template stands in when there is no component, and ShowOnce then logs that.
        // Asking Instance here instead would warn twice, and would warn even while the dialogue is
        // already up.
        ShowOnce(Shared().noInternetDialogue, self ? self->NoInternetAvailableDialogue : Template{},
                 "No internet dialogue");
    }
    return false;
}

// Keeps its own reference, so the no-internet dialogue on screen does not block this one.
void AdInitializer::ShowWatchVideoAdNotAvailableDialogue() {
    AdInitializer* self = Shared().intance.get();
    ShowOnce(Shared().noVideoDialogue, self ? self->NoAdAvailableDialogue : Template{},
             "No video dialogue");
}

std::string AdInitializer::GetbundleIdentifier() {
    return QELTSettings::Get().ANDROID_PACKAGE;
}

std::string AdInitializer::GetbundleVersion() {
    return QELTSettings::Get().BUNDLE_VERSION;
}

std::string AdInitializer::GetproductName() {
    return QELTSettings::Get().NAME;
}

void AdInitializer::DisableAllAds() {
    // The key is written only when it changes. RequestFromNetwork reads it before each request, so
    // a fall-back chain already running ends at its next network.
    if (keys::RemoveAds.Get() != 1) keys::RemoveAds.Set(1);
}

void AdInitializer::UnlockAllItems() {
    if (keys::UnlockAll.Get() != 1) keys::UnlockAll.Set(1);
}

void AdInitializer::UnlockAllLevels() {
    auto& unlock = Shared().unlockAllLevels;
    if (!unlock) {
        Log::Warning("Unlock all levels: nothing unlocks levels in this build");
        return;
    }
    unlock();
}

// Coins are the first argument and diamonds the second, so a pack leaves the other at 0. The text
// goes to the credit hook as the reason, and names the pack in the warning when no hook is
// installed.
void AdInitializer::PurchaseCoinsOne() {
    Credit(20000, 0, "Coins pack 1");
}
void AdInitializer::PurchaseCoinsTwo() {
    Credit(60000, 0, "Coins pack 2");
}
void AdInitializer::PurchaseCoinsThree() {
    Credit(100000, 0, "Coins pack 3");
}
void AdInitializer::PurchaseCoinsFour() {
    Credit(150000, 0, "Coins pack 4");
}
void AdInitializer::PurchaseCoinsFive() {
    Credit(5000000, 0, "Coins pack 5");
}
void AdInitializer::PurchaseDiamondsOne() {
    Credit(0, 5, "Diamonds pack 1");
}
void AdInitializer::PurchaseDiamondsTwo() {
    Credit(0, 10, "Diamonds pack 2");
}
void AdInitializer::PurchaseDiamondsThree() {
    Credit(0, 20, "Diamonds pack 3");
}
void AdInitializer::PurchaseDiamondsFour() {
    Credit(0, 40, "Diamonds pack 4");
}
void AdInitializer::PurchaseDiamondsFive() {
    Credit(0, 100, "Diamonds pack 5");
}
// Credits as soon as it is called; whether a video was watched is for the caller to know.
// AdRewardGetCoins gives the same 1000 under another reason.
void AdInitializer::PurchaseCoinsVideoPlay() {
    Credit(1000, 0, "Coins for a video");
}
void AdInitializer::AdRewardGetCoins() {
    Credit(1000, 0, "Coins for an ad");
}

// Despite the name, this and the four functions after it only write a log line and credit no
// coins.
void AdInitializer::ShowUnityAdIncentivizedGetCoins() {
    Log::Info("Trying To Show UnityAd Rewarded Ad");
}
void AdInitializer::ShowAppLovinAdIncentivizedGetCoins() {
    Log::Info("Trying To Show AppLovin Rewarded Ad");
}
void AdInitializer::ShowVungleAdIncentivizedGetCoins() {
    Log::Info("Trying To Show Vungle Rewarded Ad");
}
void AdInitializer::ShowFacebookAdsGetCoins() {
    // This line names UnityAd, not FacebookAd: log readers match it as it has always been.
    Log::Info("Trying To Show UnityAd Rewarded Ad");
}
void AdInitializer::ShowGoogleMobileAdIncentivizedGetCoins() {
    Log::Info("Trying To Show Admob Rewarded Ad");
}

}  // namespace jam::ads
