/*
 * Converts between the ad network enum and its text through one table, indexed by value in one
 * direction and searched without regard to case in the other.
 */
#include "ads/AdvertisementType.h"

#include <array>

#include "ads/AdText.h"

namespace jam::ads {

namespace {
// Each name stands at the index of its enum value, such as "UnityAd" at 3, so the order must
// follow the enum.
constexpr std::array<const char*, 9> kTypeNames = {"NONE",    "Admob",    "Chartboost",
                                                   "UnityAd", "AppLovin", "AdColony",
                                                   "Vungle",  "IconAd",   "FacebookAd"};
}

const char* AdvertisementTypeName(AdvertisementType type) {
    auto i = static_cast<size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : "NONE";
}

AdvertisementType AdvertisementTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (text::EqualsFolded(name, kTypeNames[i])) return static_cast<AdvertisementType>(i);
    return AdvertisementType::Admob;
}

}  // namespace jam::ads
