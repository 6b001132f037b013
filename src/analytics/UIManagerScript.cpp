/*
 * Reports level, ad and ad revenue events to the attribution SDK from one component that stays
 * alive across scene loads. Start reads the keys and initialises the SDK; after that, the level
 * and ad callbacks each turn into one Track call carrying a single text property. Paid and click
 * records take a longer path: GetResponseInfo asks the installed responseInfoSource which adapter
 * filled the slot, and the record is built from its answer. Without an adapter the record is
 * dropped with a warning, never sent half filled.
 */
#include "analytics/UIManagerScript.h"

#include "analytics/AnalyticsSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/sdk/OutboxAttribution.h"
#include "platform/sdk/SdkRegistry.h"

namespace jam::analytics {

Ref<UIManagerScript> UIManagerScript::instance;
// Empty until a source is installed; GetResponseInfo answers "no information" until then, so paid
// and click records are dropped.
std::function<std::optional<sdk::ResponseInfo>(UIManagerScript::AdType)>
    UIManagerScript::responseInfoSource;

namespace {
// Shared by the impression and click records, so both name the same platform.
constexpr const char* kMediationPlatform = "admob";
}

// These strings are sent to the service as IE_AD_TYPE, so changing one changes the reported data.
// A new enumerator needs its own case here, or GetResponseInfo rejects it as unknown.
std::string UIManagerScript::AdTypeName(AdType t) {
    switch (t) {
        case AdType::Banner:
            return "Banner";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::CollapsibleBanner_1:
            return "CollapsibleBanner_1";
        case AdType::CollapsibleBanner_2:
            return "CollapsibleBanner_2";
        case AdType::CollapsibleBanner_3:
            return "CollapsibleBanner_3";
        case AdType::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdType::AppOpen_1:
            return "AppOpen_1";
        case AdType::AppOpen_2:
            return "AppOpen_2";
        case AdType::AppOpen_3:
            return "AppOpen_3";
    }
    // Reached by a value cast from outside the enumeration, such as 10; the empty text is how
    // GetResponseInfo recognises it.
    return {};
}

void UIManagerScript::Awake() {
    RegisterReplacingInstance(instance, this);
    Object::DontDestroyOnLoad(&object());
}

void UIManagerScript::Start() {
    AnalyticsSettings keys = AnalyticsSettings::Load();
    // A malformed key only earns a warning: initialisation below still goes ahead with it.
    if (!sdk::OutboxAttribution::IsValidAppKey(keys.attributionAppKey))
        Log::Warning(
            "Attribution app key is not 16 lower-case hexadecimal digits; the service will refuse "
            "it");
    auto& s = sdk::Sdks().attribution();
    s.PreInitialize(keys.attributionAppKey);
    sdk::AttributionSdk::Config c;
    c.logEnabled = true;
    c.trackingPromptWaitSeconds = 0;
    c.remoteConfigEnabled = true;
    c.remoteConfigMergeType = 0;
    // Both callbacks capture nothing, so they stay valid even if this component is gone when the
    // service answers.
    c.onAttribution = [](int code, const nlohmann::json& data) {
        // Only code 0 carries attribution data worth logging; for other codes the data is ignored.
        if (code == 0)
            Log::Info("Attribution data: " + data.dump());
        else
            Log::Info("Attribution failed with code: " + std::to_string(code));
    };
    c.onInitCompleted = [](int code) {
        Log::Info("Attribution initialisation completed with code: " + std::to_string(code));
    };
    s.Initialize(keys.attributionAppKey, c);
}

// The level travels as text, so level 12 is sent as "12".
void UIManagerScript::TrackLevel(const char* name, int level) {
    sdk::Sdks().attribution().Track(name, {{"IE_Current_Level", std::to_string(level)}});
}

void UIManagerScript::LevelStartSolarEngine(int n) {
    TrackLevel("LevelStart", n);
}
void UIManagerScript::LevelCompleteSolarEngine(int n) {
    TrackLevel("LevelComplete", n);
}
void UIManagerScript::LevelFailSolarEngine(int n) {
    TrackLevel("LevelFailed", n);
}

void UIManagerScript::TrackAdEvent(const char* name, AdType ad) {
    sdk::Sdks().attribution().Track(name, {{"IE_AD_TYPE", AdTypeName(ad)}});
}

void UIManagerScript::On_AdLoaded(AdType ad) {
    TrackAdEvent("CUSTOM_EVENT_NAME_LOADED", ad);
}
void UIManagerScript::On_AdLoad_Failed(AdType ad) {
    TrackAdEvent("CUSTOM_EVENT_NAME_LOAD_FAILED", ad);
}
void UIManagerScript::On_Ad_Clicked(AdType ad) {
    TrackAdEvent("CUSTOM_EVENT_NAME_CLICKED", ad);
}
void UIManagerScript::On_Ad_Impression(AdType ad) {
    TrackAdEvent("CUSTOM_EVENT_NAME_IMPRESSION", ad);
}
// Reports only that the slot was paid for; the amount goes out separately through
// HandleAdPaidEvent.
void UIManagerScript::On_Ad_Paid(AdType ad) {
    TrackAdEvent("CUSTOM_EVENT_NAME_PAID", ad);
}

std::optional<sdk::ResponseInfo> UIManagerScript::GetResponseInfo(AdType adType) {
    if (AdTypeName(adType).empty()) {
        Log::Error("Unknown ad type");
        return std::nullopt;
    }
    // Calling an empty std::function would throw. This refusal is silent because both callers log
    // their own warning.
    if (!responseInfoSource) return std::nullopt;
    return responseInfoSource(adType);
}

// Uses adType to find the slot's adapter and to word the warning; the record's own type field is
// filled from AdFormate.
void UIManagerScript::HandleAdPaidEvent(const sdk::AdValue& adValue, AdType adType, int AdFormate) {
    auto info = GetResponseInfo(adType);
    // The slot may have been emptied since the ad was paid for: no adapter, no record.
    if (!info || !info->loadedAdapterResponseInfo) {
        Log::Warning("No response information for " + AdTypeName(adType) +
                     "; ad revenue record not sent");
        return;
    }
    const auto& a = *info->loadedAdapterResponseInfo;
    sdk::AttributionSdk::ImpressionRecord r;
    r.adNetworkName = a.adSourceName;
    r.mediationPlatform = kMediationPlatform;
    r.adNetworkAppId = a.adSourceInstanceId;
    r.adId = a.adSourceId;
    r.adType = AdFormate;
    // valueMicros is the value of one impression in millionths of the currency unit, while eCPM is
    // the value of a thousand impressions: dividing by 1,000,000 and multiplying by 1,000 leaves a
    // division by 1,000. A value of 2500 micros (0.0025 per impression) gives 2.5.
    r.ecpm = static_cast<double>(adValue.valueMicros) / 1000.0;
    r.currencyCode = adValue.currencyCode;
    r.rendered = true;
    sdk::Sdks().attribution().TrackAdImpression(r);
}

// Follows the same lookup and refusal as HandleAdPaidEvent, but needs no ad value.
void UIManagerScript::TrackAdClick(AdType adType) {
    auto info = GetResponseInfo(adType);
    if (!info || !info->loadedAdapterResponseInfo) {
        Log::Warning("No response information for " + AdTypeName(adType) +
                     "; ad click record not sent");
        return;
    }
    const auto& a = *info->loadedAdapterResponseInfo;
    sdk::AttributionSdk::ClickRecord r;
    r.adNetworkName = a.adSourceName;
    r.adType = 1;
    r.adId = a.adSourceId;
    r.mediationPlatform = kMediationPlatform;
    r.customProperties = {{"K1", "V1"}, {"K2", "V2"}, {"K3", 2}};
    sdk::Sdks().attribution().TrackAdClick(r);
}

void UIManagerScript::trackAdImpression(AdType) {}

}  // namespace jam::analytics
