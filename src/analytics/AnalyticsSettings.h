#pragma once
#include <string>

namespace jam::analytics {

// The keys of the analytics services, read from the settings asset "AnalyticsSettings".
// A missing asset or field keeps the placeholder (the setting's own name). The values are
// secrets: they go to the SDKs and nowhere else, never to the log.
struct AnalyticsSettings {
    static constexpr const char* kAssetName = "AnalyticsSettings";
    std::string gameAnalyticsGameKey = "GAME_ANALYTICS_GAME_KEY";
    std::string gameAnalyticsSecretKey = "GAME_ANALYTICS_SECRET_KEY";
    std::string attributionAppKey = "ATTRIBUTION_APP_KEY";  // 16 lower-case hexadecimal digits

    static AnalyticsSettings Load();
};

}  // namespace jam::analytics
