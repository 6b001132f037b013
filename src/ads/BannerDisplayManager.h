#pragma once
#include "platform/core/Component.h"

namespace jam::ads {

// Asks the ad event policy for a banner when it starts and then every RefreshRate seconds, for
// as long as it exists.
class BannerDisplayManager : public Component {
public:
    enum class BannerDisplay { Show = 0, Hiden = 1 };
    static constexpr float kDefaultRefreshRate = 5.f;

    BannerDisplay Display = BannerDisplay::Show;
    float RefreshRate = kDefaultRefreshRate;  // 0 or less: the default, never a busy loop

    void Start() override;
    void RefreshBannerDisplay();
};

}  // namespace jam::ads
