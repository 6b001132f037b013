/*
 * Maps ad networks to names and back by position in one table, which must keep the enum's order.
 */
#include "ads/AdvertisementType.h"

#include <array>

#include "ads/AdText.h"

namespace jam::ads {

namespace {
constexpr std::array<const char*, 9> kNames = {"NONE",    "Admob",    "Chartboost",
                                               "UnityAd", "AppLovin", "AdColony",
                                               "Vungle",  "IconAd",   "FacebookAd"};
}

const char* AdvertisementTypeName(AdvertisementType type) {
    // The cast makes negative values huge, so they too read as "NONE".
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : "NONE";
}

AdvertisementType AdvertisementTypeFromName(std::string_view name) {
    // Starts at 0, so a document can name NONE itself and does not get Admob for it.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (text::EqualsFolded(name, kNames[i])) return static_cast<AdvertisementType>(i);
    return AdvertisementType::Admob;
}

}  // namespace jam::ads
