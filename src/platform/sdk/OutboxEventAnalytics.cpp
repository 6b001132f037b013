/*
 * Writes game events as JSON lines to an outbox file, one for each LogEvent call made while
 * collection is on. The dependency check has nothing to wait for, yet it still answers through the
 * callback queue, in a later frame.
 */
#include "platform/sdk/OutboxEventAnalytics.h"

#include "platform/sdk/CallbackQueue.h"

namespace jam::sdk {

const char* DependencyStatusName(EventAnalyticsSdk::DependencyStatus s) {
    switch (s) {
        case EventAnalyticsSdk::DependencyStatus::Available:
            return "Available";
        case EventAnalyticsSdk::DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case EventAnalyticsSdk::DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case EventAnalyticsSdk::DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case EventAnalyticsSdk::DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void OutboxEventAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Nothing to repair on the desktop.
    Callbacks().Post([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void OutboxEventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    outbox_.Append({{"type", "collection"}, {"enabled", enabled}});
}

void OutboxEventAnalytics::LogEvent(const std::string& name, const Params& params) {
    // An event logged while collection is off is dropped, not kept for later.
    if (!collecting_) return;
    // Starting from an explicit object makes an event without parameters write {} where a default
    // value would write null.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (auto& [k, v] : params) p[k] = v;
    outbox_.Append({{"type", "event"}, {"name", name}, {"params", p}});
}

}  // namespace jam::sdk
