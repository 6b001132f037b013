/*
 * Records attribution calls as JSON lines in an outbox file. Each method builds one record with
 * its own type field and hands it to Append, which puts a sequence number and time in front.
 * Initialize also answers its caller, and does so through the callback queue, so the handlers in
 * the config run in a later frame.
 */
#include "platform/sdk/OutboxAttribution.h"

#include "platform/sdk/CallbackQueue.h"

namespace jam::sdk {

// An upper-case digit fails the test just as a wrong length does. The result is only reported:
// later records are written whatever it says.
bool OutboxAttribution::IsValidAppKey(const std::string& key) {
    if (key.size() != 16) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void OutboxAttribution::PreInitialize(const std::string& appKey) {
    // Only the verdict on the key is written, not the key itself.
    outbox_.Append({{"type", "preinit"}, {"app_key_valid", IsValidAppKey(appKey)}});
}

void OutboxAttribution::Initialize(const std::string& appKey, const Config& c) {
    bool valid = IsValidAppKey(appKey);
    outbox_.Append({{"type", "init"},
                    {"app_key_valid", valid},
                    {"config",
                     {{"log", c.logEnabled},
                      {"debug", c.debugMode},
                      {"regional_consent", c.regionalConsent},
                      {"ad_personalization", c.adPersonalization},
                      {"ad_user_data", c.adUserData},
                      {"report_over_mobile_network", c.reportOverMobileNetwork},
                      {"children_privacy", c.childrenPrivacy},
                      {"kids_app", c.kidsApp},
                      {"tracking_prompt_wait", c.trackingPromptWaitSeconds},
                      {"remote_config", c.remoteConfigEnabled},
                      {"remote_config_merge_type", c.remoteConfigMergeType}}}});
    // The two handlers are copied out because the lambda runs in a later frame, when the caller's
    // Config, taken by reference, may be gone.
    auto onInit = c.onInitCompleted;
    auto onAttribution = c.onAttribution;
    Callbacks().Post([onInit, onAttribution, valid] {
        // A desktop install has no campaign: it is always organic.
        int code = valid ? 0 : 1001;
        // The init handler runs before the attribution handler and both get the same code; an
        // invalid key gives 1001, with a null JSON value in place of the attribution.
        if (onInit) onInit(code);
        if (onAttribution)
            onAttribution(code,
                          valid ? nlohmann::json{{"attribution", "organic"}} : nlohmann::json());
    });
}

void OutboxAttribution::Track(const std::string& eventName, const nlohmann::json& attributes) {
    // Null attributes are stored as an empty object, so a reader of the file does not meet null in
    // this field.
    outbox_.Append({{"type", "custom"},
                    {"event", eventName},
                    {"attributes", attributes.is_null() ? nlohmann::json::object() : attributes}});
}

void OutboxAttribution::TrackAdImpression(const ImpressionRecord& r) {
    outbox_.Append({{"type", "ad_impression"},
                    {"ad_network_name", r.adNetworkName},
                    {"mediation_platform", r.mediationPlatform},
                    {"ad_network_app_id", r.adNetworkAppId},
                    {"ad_id", r.adId},
                    {"ad_type", r.adType},
                    {"ecpm", r.ecpm},
                    {"currency", r.currencyCode},
                    {"rendered", r.rendered},
                    {"custom_properties", r.customProperties},
                    {"check_id", r.checkId}});
}

void OutboxAttribution::TrackAdClick(const ClickRecord& r) {
    outbox_.Append({{"type", "ad_click"},
                    {"ad_network_name", r.adNetworkName},
                    {"ad_type", r.adType},
                    {"ad_id", r.adId},
                    {"mediation_platform", r.mediationPlatform},
                    {"custom_properties", r.customProperties},
                    {"check_id", r.checkId}});
}

}  // namespace jam::sdk
