#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ads/ApplicationBrand.h"

namespace jam::ads {

// Every string setting of the ad framework's settings asset. A fresh asset holds each
// setting's own name as placeholder text.
// clang-format off
#define JAM_QELT_STRING_SETTINGS(X) \
    X(ANDROID_PACKAGE) \
    X(NAME) \
    X(BUNDLE_VERSION) \
    X(IOS_APP_ID) \
    X(AD_APP_ID_ANDROID) \
    X(AD_UNIT_ID_APP_OPEN_ANDROID) \
    X(AD_UNIT_ID_BANNER_ANDROID) \
    X(AD_UNIT_ID_INTERSTETIAL_ANDROID) \
    X(AD_UNIT_ID_NATIVE_ANDROID) \
    X(AD_UNIT_ID_REWARDED_ANDROID) \
    X(AD_UNIT_ID_REWARDED_INTER_ANDROID) \
    X(AD_APP_ID_IOS) \
    X(AD_UNIT_ID_APP_OPEN_IOS) \
    X(AD_UNIT_ID_BANNER_IOS) \
    X(AD_UNIT_ID_INTERSTETIAL_IOS) \
    X(AD_UNIT_ID_NATIVE_IOS) \
    X(AD_UNIT_ID_REWARDED_IOS) \
    X(AD_UNIT_ID_REWARDED_INTER_IOS) \
    X(UNITY_ADS_ANDROID) \
    X(UNITY_ADS_IOS) \
    X(UNITY_PROJECT_ID_ANDROID) \
    X(UNITY_PROJECT_ID_IOS) \
    X(VUNGLE_APP_ID_ANDROID) \
    X(VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID) \
    X(VUNGLE_PLACEMENT_REFERENCE_BANNER_ID_ANDROID) \
    X(VUNGLE_PLACEMENT_REFERENCE_REWARDED_ID_ANDROID) \
    X(VUNGLE_APP_ID_IOS) \
    X(VUNGLE_PLACEMENT_REFERENCE_ID_IOS) \
    X(VUNGLE_PLACEMENT_REFERENCE_BANNER_ID_IOS) \
    X(VUNGLE_PLACEMENT_REFERENCE_REWARDED_ID_IOS) \
    X(ADCOLONY_APP_ID_ANDROID) \
    X(ADCOLONY_APP_ZONE_ID_ANDROID) \
    X(ADCOLONY_APP_ID_IOS) \
    X(ADCOLONY_APP_ZONE_ID_IOS) \
    X(APPLOVIN_BANNER_ADUNIT_ID_ANDROID) \
    X(APPLOVIN_INTERSTETIAL_ADUNIT_ID_ANDROID) \
    X(APPLOVIN_REWARDED_ADUNIT_ID_ANDROID) \
    X(APPLOVIN_BANNER_ADUNIT_ID_IOS) \
    X(APPLOVIN_INTERSTETIAL_ADUNIT_ID_IOS) \
    X(APPLOVIN_REWARDED_ADUNIT_ID_IOS) \
    X(FACEBOOK_BANNER_PLACEMENT_ID_ANDROID) \
    X(FACEBOOK_INTER_PLACEMENT_ID_ANDROID) \
    X(FACEBOOK_REWARDED_PLACEMENT_ID_ANDROID) \
    X(FACEBOOK_BANNER_PLACEMENT_ID_IOS) \
    X(FACEBOOK_INTER_PLACEMENT_ID_IOS) \
    X(FACEBOOK_REWARDED_PLACEMENT_ID_IOS) \
    X(FLURRY_API_ANDROID) \
    X(FLURRY_API_IOS) \
    X(ANDROID_INAPP_KEY) \
    X(GOOGLE_ANALYTICS_TRACKER_ID_ANDROID) \
    X(GOOGLE_ANALYTICS_TRACKER_ID_IOS) \
    X(STORE_PAGE_PREFIX)
// clang-format on

// The settings asset "QELT Ids": package id, ids of every network, the minimum delay between
// ads, the brand record and the names of the two text assets with the ad settings and brands
// documents. One shared instance per process, loaded on first request.
class QELTSettings {
public:
    static constexpr const char* kAssetName = "QELT Ids";

    static QELTSettings& Get();

#define JAM_QELT_FIELD(name) std::string name = #name;
    JAM_QELT_STRING_SETTINGS(JAM_QELT_FIELD)
#undef JAM_QELT_FIELD

    // A setter and a getter per setting, on the shared instance: SetANDROID_PACKAGE(id),
    // getANDROID_PACKAGE().
#define JAM_QELT_ACCESSORS(name)                  \
    static void Set##name(const std::string& v) { \
        Get().name = v;                           \
    }                                             \
    static const std::string& get##name() {       \
        return Get().name;                        \
    }
    JAM_QELT_STRING_SETTINGS(JAM_QELT_ACCESSORS)
#undef JAM_QELT_ACCESSORS
    static void SetAD_SHOW_DELAY(float seconds) {
        Get().AD_SHOW_DELAY = seconds;
    }
    static float getAD_SHOW_DELAY() {
        return Get().AD_SHOW_DELAY;
    }
    static void SetAdsFile(const std::string& asset) {
        Get().AdsFile = asset;
    }
    static void SetBrandsFile(const std::string& asset) {
        Get().BrandsFile = asset;
    }
    static std::shared_ptr<ApplicationBrand> getBrand() {
        return Get().Brand;
    }
    // The texts of the two text assets, or nullopt when the asset is missing.
    static std::optional<std::string> GetAdsOfflineFile();
    static std::optional<std::string> GetBrandsOfflineFile();

    float AD_SHOW_DELAY = 60.f;
    // Text assets, by resource name; empty when the asset names none.
    std::string AdsFile;
    std::string BrandsFile;
    // Shared with AdInitializer's selected brand: both names reach one record.
    std::shared_ptr<ApplicationBrand> Brand = std::make_shared<ApplicationBrand>();

    // The string setting of that name, or null.
    std::string* FindString(std::string_view name);
    // Copies every link of the brand into the shared brand record.
    void SetApplicationBrand(const ApplicationBrand& brand);

    // Reads the asset's JSON object; keys that are not settings, or of the wrong type, are
    // logged and left at their defaults.
    void LoadFrom(const nlohmann::json& j);
};

}  // namespace jam::ads
