/*
 * Sends named events with text parameters to the event analytics SDK. Awake settles which
 * component is the instance, and Start schedules a delayed dependency check whose callback creates
 * the default app and switches collection on. Numbers are turned into text before they are sent,
 * fractional ones through DecimalText.
 */
#include "analytics/FirebaseConnection.h"

#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/sdk/SdkRegistry.h"

namespace jam::analytics {

Ref<FirebaseConnection> FirebaseConnection::instance;

namespace {
sdk::EventAnalyticsSdk& Sdk() {
    return sdk::Sdks().eventAnalytics();
}
}  // namespace

std::string FirebaseConnection::DecimalText(double v) {
    // Infinity and NaN have no decimal digits and would print as words, so they are sent as "0".
    if (!std::isfinite(v)) return "0";
    // Fixed form can be long: the largest double has 309 digits, and the tiniest have over 300
    // zeros after the point. 400 characters hold any finite value. to_chars writes no terminator,
    // so the string is built from the pointer range.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "0";
}

void FirebaseConnection::Awake() {
    if (!RegisterFirstInstance(instance, this)) return;
    Object::DontDestroyOnLoad(&object());
}

void FirebaseConnection::Start() {
    // Only the registered instance goes on, so an idle duplicate does not schedule a second
    // dependency check.
    if (instance.get() != this) return;
    Invoke(kDependencyCheckDelay, [this] { CheckDependencies(); });
}

void FirebaseConnection::CheckDependencies() {
    // The callback may arrive after this component is gone, so it captures a Ref it can test
    // instead of a raw pointer.
    Ref<FirebaseConnection> self(this);
    Sdk().CheckAndFixDependencies([self](sdk::EventAnalyticsSdk::DependencyStatus status) {
        if (!self) return;
        if (status == sdk::EventAnalyticsSdk::DependencyStatus::Available) {
            Sdk().CreateDefaultApp();
            Sdk().SetAnalyticsCollectionEnabled(true);
            // Logged last, so the login event is not sent while collection is still off.
            Sdk().LogEvent(sdk::EventAnalyticsSdk::kEventLogin);
        } else {
            Log::Error(std::string("Could not resolve all event analytics dependencies: ") +
                       sdk::DependencyStatusName(status));
            Log::Info("Event analytics is not safe to use");
        }
    });
}

void FirebaseConnection::LevelStarted(int n) {
    Sdk().LogEvent("IE_LevelStart_V1", {{"IE_Current_Level", std::to_string(n)}});
}
void FirebaseConnection::LevelComplete(int n) {
    Sdk().LogEvent("IE_LevelCleared_V1", {{"IE_Current_Level", std::to_string(n)}});
}
void FirebaseConnection::LevelFail(int n) {
    Sdk().LogEvent("IE_LevelFailed_V1", {{"IE_Current_Level", std::to_string(n)}});
}

void FirebaseConnection::ReportAdPaidEvent(double ECPM, int adId) {
    // The colons are part of the parameter names, so removing one would report under a different
    // name.
    Sdk().LogEvent("Ad_Info", {{"ad_ID:", std::to_string(adId)}, {"ad_ECPM:", DecimalText(ECPM)}});
}

void FirebaseConnection::TrackAdImpression() {
    Sdk().LogEvent("TrackAdImpression");
}
void FirebaseConnection::TrackAd_Paid_Impression() {
    Sdk().LogEvent("TrackAd_Paid_Impression");
}

void FirebaseConnection::TrackAd_Loaded(AdType t) {
    // The type travels as the text from AdTypeName, so a changed name there changes the reported
    // value in all three of these events.
    Sdk().LogEvent("TrackAd_Loaded", {{"ad_Type:", UIManagerScript::AdTypeName(t)}});
}
void FirebaseConnection::TrackAd_Loaded_Failed(AdType t) {
    Sdk().LogEvent("TrackAd_Loaded_Failed", {{"ad_Type:", UIManagerScript::AdTypeName(t)}});
}
void FirebaseConnection::TrackAd_Clicked(AdType t) {
    Sdk().LogEvent("TrackAd_Clicked", {{"ad_Type:", UIManagerScript::AdTypeName(t)}});
}

}  // namespace jam::analytics
