#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/MediationSdk.h"

namespace jam::analytics {

// Reporter of the attribution and revenue analytics service: custom events, impression-level
// ad revenue records and ad click records. Every new one replaces the instance.
class UIManagerScript : public Component {
public:
    enum class AdType {
        Banner = 0,
        RewardedVideo = 1,
        Interstitial = 2,
        CollapsibleBanner_1 = 3,
        CollapsibleBanner_2 = 4,
        CollapsibleBanner_3 = 5,
        RewardedInterstitial = 6,
        AppOpen_1 = 7,
        AppOpen_2 = 8,
        AppOpen_3 = 9,
    };
    // The member name ("Interstitial"); empty for a value outside the enumeration.
    static std::string AdTypeName(AdType t);

    static Ref<UIManagerScript> instance;
    // Where the response information of the ad on each slot comes from: the mediation
    // manager installs itself here while it is the instance.
    static std::function<std::optional<sdk::ResponseInfo>(AdType)> responseInfoSource;

    void Awake() override;
    void Start() override;

    void LevelStartSolarEngine(int LevelNumber);
    void LevelCompleteSolarEngine(int LevelNumber);
    void LevelFailSolarEngine(int LevelNumber);

    void On_AdLoaded(AdType ad);
    void On_AdLoad_Failed(AdType ad);
    void On_Ad_Clicked(AdType ad);
    void On_Ad_Impression(AdType ad);
    void On_Ad_Paid(AdType ad);

    void HandleAdPaidEvent(const sdk::AdValue& adValue, AdType adType, int AdFormate);
    void TrackAdClick(AdType adType);
    void trackAdImpression(AdType adType);
    std::optional<sdk::ResponseInfo> GetResponseInfo(AdType adType);

private:
    void TrackAdEvent(const char* name, AdType ad);
    void TrackLevel(const char* name, int level);
};

}  // namespace jam::analytics
