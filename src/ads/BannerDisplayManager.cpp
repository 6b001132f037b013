/*
 * Shows or hides the banner at start and again on a repeating timer, so a change to Display takes
 * effect at the next tick.
 */
#include "ads/BannerDisplayManager.h"

#include "ads/AdInitializer.h"
#include "ads/AdText.h"
#include "platform/core/Log.h"

namespace jam::ads {

void BannerDisplayManager::Start() {
    // Written as a negation so that NaN, which fails each comparison, takes the default too.
    if (!(RefreshRate > 0)) {
        Log::Warning("Banner refresh rate " + text::FormatFloat(RefreshRate) + " s; using " +
                     text::FormatFloat(kDefaultRefreshRate) + " s");
        RefreshRate = kDefaultRefreshRate;
    }
    RefreshBannerDisplay();
    InvokeRepeating("RefreshBannerDisplay", RefreshRate, RefreshRate,
                    [this] { RefreshBannerDisplay(); });
}

void BannerDisplayManager::RefreshBannerDisplay() {
    if (Display == BannerDisplay::Show) {
        AdInitializer::ShowBannerView();
    } else {
        AdInitializer::HideBannerView();
    }
}

}  // namespace jam::ads
