/*
 * Reads the analytics keys from a JSON text asset, starting with a struct of defaults and
 * overwriting only the fields for which the asset holds text.
 */
#include "analytics/AnalyticsSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace jam::analytics {

AnalyticsSettings AnalyticsSettings::Load() {
    AnalyticsSettings s;
    auto text = GetResources().LoadText(kAssetName);
    if (!text) return s;
    // The false argument turns off parse exceptions: malformed text yields a discarded value,
    // which fails the object test below just as an array would.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Error(std::string("Settings asset '") + kAssetName +
                   "' is not a JSON object; using defaults");
        return s;
    }
    auto read = [&](const char* key, std::string& field) {
        // An absent key keeps its default silently. A key of the wrong type is logged by name,
        // without its value.
        if (!j.contains(key)) return;
        if (j[key].is_string())
            field = j[key].get<std::string>();
        else
            Log::Warning(std::string("Analytics setting '") + key +
                         "' is not text; using the default");
    };
    read("gameAnalyticsGameKey", s.gameAnalyticsGameKey);
    read("gameAnalyticsSecretKey", s.gameAnalyticsSecretKey);
    read("attributionAppKey", s.attributionAppKey);
    return s;
}

}  // namespace jam::analytics
