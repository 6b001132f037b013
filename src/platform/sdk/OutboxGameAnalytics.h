/*
 * Declares the game analytics that write to a local file, with the outbox as their only state.
 */
#pragma once
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Outbox.h"

namespace jam::sdk {

// Desktop game analytics: one line per event in "outbox-game-analytics.jsonl".
class OutboxGameAnalytics : public GameAnalyticsSdk {
public:
    static constexpr const char* kFileName = "outbox-game-analytics.jsonl";
    // Only the path is worked out here; the first Append opens the file, so a game that reports
    // nothing creates none.
    OutboxGameAnalytics() : outbox_(kFileName) {}

    void Initialize(const std::string& gameKey, const std::string& secretKey) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void AddDesignEvent(const std::string& eventName, double value) override;
    const std::string& path() const { return outbox_.path(); }

private:
    Outbox outbox_;
};

}  // namespace jam::sdk
