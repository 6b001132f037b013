#pragma once
#include "analytics/UIManagerScript.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::analytics {

// Reporter of the event analytics service: named events with text parameters. The first one
// created is the instance and lives for the process; later ones stay idle.
class FirebaseConnection : public Component {
public:
    using AdType = UIManagerScript::AdType;
    static Ref<FirebaseConnection> instance;
    static constexpr float kDependencyCheckDelay = 2.f;

    void Awake() override;
    void Start() override;

    void LevelStarted(int LevelNumber);
    void LevelComplete(int LevelNumber);
    void LevelFail(int LevelNumber);
    void ReportAdPaidEvent(double ECPM, int adId);
    void TrackAdImpression();
    void TrackAd_Paid_Impression();
    void TrackAd_Loaded(AdType adType);
    void TrackAd_Loaded_Failed(AdType adType);
    void TrackAd_Clicked(AdType adType);

    // Shortest exact decimal text, never in exponent form (2500 gives "2500", 2.5 gives "2.5").
    static std::string DecimalText(double v);

private:
    void CheckDependencies();
};

}  // namespace jam::analytics
