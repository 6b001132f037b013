/*
 * Turns game analytics calls into JSON lines in an outbox file, each appended as the call is made.
 * No order of calls is enforced: events are written even if Initialize has not run.
 */
#include "platform/sdk/OutboxGameAnalytics.h"

namespace jam::sdk {

const char* ProgressionStatusName(GameAnalyticsSdk::ProgressionStatus s) {
    switch (s) {
        case GameAnalyticsSdk::ProgressionStatus::Start:
            return "Start";
        case GameAnalyticsSdk::ProgressionStatus::Complete:
            return "Complete";
        case GameAnalyticsSdk::ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enum, which is then recorded as Start.
    return "Start";
}

void OutboxGameAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
    // The keys themselves never reach the file; only whether they were given.
    outbox_.Append({{"type", "init"},
                    {"game_key_set", !gameKey.empty()},
                    {"secret_key_set", !secretKey.empty()}});
}

void OutboxGameAnalytics::AddProgressionEvent(ProgressionStatus status,
                                              const std::string& progression) {
    // The status is stored by name, so reordering the enum does not change the meaning of lines
    // already written.
    outbox_.Append({{"type", "progression"},
                    {"status", ProgressionStatusName(status)},
                    {"progression", progression}});
}

void OutboxGameAnalytics::AddDesignEvent(const std::string& eventName, double value) {
    outbox_.Append({{"type", "design"}, {"event", eventName}, {"value", value}});
}

}  // namespace jam::sdk
