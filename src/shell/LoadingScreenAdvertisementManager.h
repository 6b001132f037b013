#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::shell {

class ASyncSceneLoader;

// The loading screen's ad slot: counts as displayed once the load reaches a set progress, and
// can hold the switch until the slot is closed.
class LoadingScreenAdvertisementManager : public jam::Component {
public:
    bool DisplayAdvertisementDuringLoading = false;
    float AdvertisementDisplayOnProgress = 0.5f;
    bool WaitForAdCloseTo = false;
    jam::Ref<ASyncSceneLoader> Loader;
    bool isAdDisplayed = false;
    bool isAdClosed = false;

    bool IsDone() const;
    void AdvertisementDidClosed() { isAdClosed = true; }

    void Start() override;
    void Update() override;
};

}  // namespace jam::shell
