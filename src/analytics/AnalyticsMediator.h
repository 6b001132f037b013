#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace jam::analytics {

// Reporter of the game analytics service: progression and design events. A second one
// destroys its own object, so the first lives for the process.
class AnalyticsMediator : public Component {
public:
    using GAProgressionStatus = sdk::GameAnalyticsSdk::ProgressionStatus;
    static Ref<AnalyticsMediator> instance;

    void Awake() override;

    void AnalyticsSendLevelStart(int LevelNumber);
    void AnalyticsSendLevelComplete(int LevelNumber);
    void AnalyticsSendLevelFail(int LevelNumber);
    void GAsendprogress(GAProgressionStatus status, int levelnumber);
    // Design event. The value is kept as a double so large revenue figures stay exact.
    void LogGA_Event(const std::string& info, double Value);
};

}  // namespace jam::analytics
