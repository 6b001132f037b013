/*
 * Declares the event analytics that write to a local file: the outbox does the writing and the
 * collection flag decides whether LogEvent reaches it.
 */
#pragma once
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Outbox.h"

namespace jam::sdk {

// Desktop event analytics: one line per event in "outbox-event-analytics.jsonl".
class OutboxEventAnalytics : public EventAnalyticsSdk {
public:
    static constexpr const char* kFileName = "outbox-event-analytics.jsonl";
    OutboxEventAnalytics() : outbox_(kFileName) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    // Reports success without creating anything, so a caller that checks the result goes on.
    bool CreateDefaultApp() override { return true; }
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const Params& params) override;
    const std::string& path() const { return outbox_.path(); }

private:
    Outbox outbox_;
    bool collecting_ = true;
};

}  // namespace jam::sdk
