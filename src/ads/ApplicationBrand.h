#pragma once
#include <string>

namespace jam::ads {

// The links of the application's brand: more apps, social pages and the AppLovin app id.
struct ApplicationBrand {
    std::string BrandName;
    std::string MoreAppURL_Android;
    std::string MoreAppsURL_iOS;
    std::string FB_URL;
    std::string Twitter_URL;
    std::string Instagram_URL;
    std::string GPlus_URL;
    std::string AppLovinAppID;
    std::string Youtube_URL;
};

}  // namespace jam::ads
