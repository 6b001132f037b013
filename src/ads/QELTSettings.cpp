/*
 * Builds the shared settings object on first use and overlays the JSON asset on the defaults its
 * fields were constructed with. Get creates the object and fills it through LoadFrom, which
 * handles the few special keys itself and passes the rest to FindString, a name lookup generated
 * from the settings macro. The offline-file readers go through Get, so they too can trigger the
 * load before they fetch the text asset whose name the settings hold.
 */
#include "ads/QELTSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace jam::ads {

namespace {
struct QELTSettingsService : EngineService {
    std::unique_ptr<QELTSettings> settings;
};
}  // namespace

QELTSettings& QELTSettings::Get() {
    auto& service = Engine::Current().Service<QELTSettingsService>();
    if (!service.settings) {
        // Stored before the asset is read, so a missing asset leaves an object with defaults in
        // place and is not looked up again on the next call.
        service.settings = std::make_unique<QELTSettings>();
        if (auto j = GetResources().LoadJson(kAssetName)) service.settings->LoadFrom(*j);
    }
    return *service.settings;
}

std::string* QELTSettings::FindString(std::string_view name) {
// Expands to one comparison per listed setting, returning the address of the matching member, so a
// setting added to the list is found without an edit here. AD_SHOW_DELAY, AdsFile, BrandsFile and
// Brand are not in the list and give null.
#define JAM_QELT_FIND(field) \
    if (name == #field) return &field;
    JAM_QELT_STRING_SETTINGS(JAM_QELT_FIND)
#undef JAM_QELT_FIND
    return nullptr;
}

void QELTSettings::SetApplicationBrand(const ApplicationBrand& b) {
    if (!Brand) Brand = std::make_shared<ApplicationBrand>();
    // Assigns into the existing record instead of replacing the pointer, so other holders of the
    // shared_ptr see the new links. Passing the shared record itself skips the copy.
    if (Brand.get() != &b) *Brand = b;
}

namespace {
std::optional<std::string> TextAsset(const std::string& name) {
    // An empty name means that no asset was configured, so no lookup is made.
    if (name.empty()) return std::nullopt;
    return GetResources().LoadText(name);
}
}  // namespace

std::optional<std::string> QELTSettings::GetAdsOfflineFile() {
    return TextAsset(Get().AdsFile);
}

std::optional<std::string> QELTSettings::GetBrandsOfflineFile() {
    return TextAsset(Get().BrandsFile);
}

void QELTSettings::LoadFrom(const nlohmann::json& j) {
    if (!j.is_object()) {
        Log::Error(std::string("Settings asset '") + kAssetName +
                   "' is not an object; using defaults");
        return;
    }
    for (auto& item : j.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        if (key == "AD_SHOW_DELAY") {
            if (value.is_number()) {
                AD_SHOW_DELAY = value.get<float>();
            } else {
                Log::Warning("QELT Ids: AD_SHOW_DELAY is not a number; keeping 60");
            }
        } else if (key == "AdsFile" || key == "BrandsFile") {
            if (value.is_string())
                (key == "AdsFile" ? AdsFile : BrandsFile) = value.get<std::string>();
        } else if (key == "Brand") {
            if (!value.is_object()) continue;
            // A link that is absent or not a string becomes empty text, so a Brand object replaces
            // the whole record instead of merging with its earlier values.
            auto text = [&](const char* k) {
                auto it = value.find(k);
                return it != value.end() && it->is_string() ? it->get<std::string>()
                                                            : std::string();
            };
            ApplicationBrand b{
                text("BrandName"), text("MoreAppURL_Android"), text("MoreAppsURL_iOS"),
                text("FB_URL"),    text("Twitter_URL"),        text("Instagram_URL"),
                text("GPlus_URL"), text("AppLovinAppID"),      text("Youtube_URL")};
            *Brand = b;
        } else if (std::string* field = FindString(key); field && value.is_string()) {
            *field = value.get<std::string>();
        } else {
            Log::Warning("QELT Ids: unknown or mistyped setting '" + key + "' ignored");
        }
    }
}

}  // namespace jam::ads
