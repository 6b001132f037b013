/*
 * Watches the loader's progress and answers, through IsDone, whether the ad slot still holds up
 * the scene switch.
 */
#include "shell/LoadingScreenAdvertisementManager.h"

#include "platform/core/Log.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/SceneQuery.h"

namespace jam::shell {

void LoadingScreenAdvertisementManager::Start() {
    if (!Loader) Loader = FindInActiveScene<ASyncSceneLoader>();
}

void LoadingScreenAdvertisementManager::Update() {
    auto* loader = Loader.get();
    // Without a loader the progress counts as 0, so a threshold above 0 is not reached.
    float progress = loader ? loader->GetLoadingProgress() : 0.f;
    if (!isAdDisplayed && progress >= AdvertisementDisplayOnProgress) {
        // The slot only marks the moment; no ad is requested from it.
        jam::Log::Info("Display Ad HERE");
        isAdDisplayed = true;
    }
}

// A disabled slot holds nothing up; an enabled one needs the display mark and, if waiting is on,
// the closing too.
bool LoadingScreenAdvertisementManager::IsDone() const {
    if (!DisplayAdvertisementDuringLoading) return true;
    if (!isAdDisplayed) return false;
    return !WaitForAdCloseTo || isAdClosed;
}

}  // namespace jam::shell
