#pragma once
#include <string>

namespace jam::ads {

// A small picture link to a store page.
struct IconAd {
    std::string IconURL;
    std::string PlayStoreURL;
};

}  // namespace jam::ads
