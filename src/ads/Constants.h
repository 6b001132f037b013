#pragma once
#include <string>

namespace jam::ads {

// The AdColony ids the framework keeps apart from the settings asset; start-up overwrites the
// first two from it. Nothing reads the other two zones.
struct Constants {
    std::string ADCOLONY_APP_ID = "ADCOLONY_APP_ID";
    std::string ADCOLONY_INTERSTITIAL_ZONE_ID = "ADCOLONY_INTERSTITIAL_ZONE_ID";
    std::string ADCOLONY_REWARDED_ZONE_ID = "ADCOLONY_REWARDED_ZONE_ID";
    std::string ADCOLONY_BANNER_ZONE_ID = "ADCOLONY_BANNER_ZONE_ID";

    static Constants& Get();  // one per engine
};

}  // namespace jam::ads
