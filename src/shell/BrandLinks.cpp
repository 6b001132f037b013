/*
 * Reads the links of the brand selected in the shared ad initializer, afresh on each call. With no
 * brand selected the answers are an empty string and false, so a caller need not test for a brand
 * itself.
 */
#include "shell/BrandLinks.h"

#include "ads/AdInitializer.h"

namespace jam::shell::BrandLinks {

namespace {

const ads::ApplicationBrand* Brand() {
    return ads::AdInitializer::Shared().SelectedBrand.get();
}

}  // namespace

std::string Url(Social page) {
    const auto* b = Brand();
    if (!b) return {};
    switch (page) {
        case Social::Facebook:
            return b->FB_URL;
        case Social::Youtube:
            return b->Youtube_URL;
        case Social::Instagram:
            return b->Instagram_URL;
        case Social::Twitter:
            return b->Twitter_URL;
        case Social::GPlus:
            return b->GPlus_URL;
    }
    return {};
}

bool HasMoreApps() {
    const auto* b = Brand();
    return b && !b->MoreAppURL_Android.empty();
}

}  // namespace jam::shell::BrandLinks
