#pragma once
#include <string_view>

namespace jam::ads {

// An ad network, as the ad settings document names it.
enum class AdvertisementType {
    NONE = 0,
    Admob = 1,
    Chartboost = 2,
    UnityAd = 3,
    AppLovin = 4,
    AdColony = 5,
    Vungle = 6,
    IconAd = 7,
    FacebookAd = 8,
};

// The member name ("UnityAd"), as the log lines and the skip-count keys write it.
const char* AdvertisementTypeName(AdvertisementType type);

// Names are matched after lower-casing; a name outside the table is Admob, so a document with
// a misspelt network still serves through the default network.
AdvertisementType AdvertisementTypeFromName(std::string_view name);

}  // namespace jam::ads
