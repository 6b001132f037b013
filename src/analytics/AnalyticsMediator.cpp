/*
 * Claims the single reporter slot in Awake, initializes the game analytics SDK with keys from
 * AnalyticsSettings, and forwards progression and design events to it. The three level methods
 * differ only in the status they hand to GAsendprogress. Awake of the first instance has to come
 * before any event, since that is where the SDK receives its keys.
 */
#include "analytics/AnalyticsMediator.h"

#include "analytics/AnalyticsSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/sdk/SdkRegistry.h"

namespace jam::analytics {

Ref<AnalyticsMediator> AnalyticsMediator::instance;

void AnalyticsMediator::Awake() {
    // A duplicate returns before the keys are loaded, so it does not initialize the SDK again.
    if (instance && instance.get() != this) {
        Object::Destroy(&object());
        return;
    }
    AnalyticsSettings keys = AnalyticsSettings::Load();
    sdk::Sdks().gameAnalytics().Initialize(keys.gameAnalyticsGameKey, keys.gameAnalyticsSecretKey);
    instance = this;
    Object::DontDestroyOnLoad(&object());
    Log::Error("Done_Initialization");
}

void AnalyticsMediator::AnalyticsSendLevelStart(int n) {
    GAsendprogress(GAProgressionStatus::Start, n);
}
void AnalyticsMediator::AnalyticsSendLevelComplete(int n) {
    GAsendprogress(GAProgressionStatus::Complete, n);
}
void AnalyticsMediator::AnalyticsSendLevelFail(int n) {
    GAsendprogress(GAProgressionStatus::Fail, n);
}

void AnalyticsMediator::GAsendprogress(GAProgressionStatus status, int levelnumber) {
    // Level 7 is reported as "TAP_Level_7", without zero padding.
    sdk::Sdks().gameAnalytics().AddProgressionEvent(status,
                                                    "TAP_Level_" + std::to_string(levelnumber));
}

void AnalyticsMediator::LogGA_Event(const std::string& info, double Value) {
    sdk::Sdks().gameAnalytics().AddDesignEvent(info, Value);
}

}  // namespace jam::analytics
