#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "ui/UIFade.h"

namespace jam {
class Slider;
class Text;
}  // namespace jam

namespace jam::shell {

class LoadingScreenAdvertisementManager;

// Loads a scene asynchronously behind the loading screen: reveals it, waits, follows the load
// with progress bars and a percentage, covers the screen again and switches once the cover is
// opaque and the loading-screen ad slot lets it.
class ASyncSceneLoader : public jam::Component {
public:
    float LoadingStartDelay = 1.f;
    jam::Ref<ui::UIFade> BlackGui;
    jam::Ref<jam::Slider> LoadingBarDisplay, LoadingBarDisplayAlternative;
    jam::Ref<jam::Text> LoadingPercentage;
    std::shared_ptr<jam::AsyncOperation> async;
    jam::Ref<LoadingScreenAdvertisementManager> AdvertisementManager;
    bool ShowBlackOutAtEnd = true;

    void DemoSceneLoadAsync(const std::string& scene);
    float GetLoadingProgress() const;
    bool IsDoneWithAdvertisement();
    void ReloadAdvertisementManager();

    void Start() override;
    void Update() override;

private:
    jam::Routine LoadRoutine(std::string scene);
    void ShowProgress(float progress);
    bool coverWarned_ = false;
};

}  // namespace jam::shell
