#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::shell {

class ASyncSceneLoader;

// Start scene: opens SceneToLoad directly once the start animation has played.
class QELTStartLoading : public jam::Component {
public:
    std::string SceneToLoad = "MainMenu";
    float AnimationTime = 1.f;
    void Start() override;
};

// Start scene that shows the animated loading screen itself while it loads SceneName.
class LoadCustomSceneOnStartWithSceneName : public jam::Component {
public:
    std::string SceneName = "MainMenu";
    jam::Ref<ASyncSceneLoader> Loader;
    void Start() override;
};

// Loading scene: hands the stored target to the scene's animated loader when created.
class LoadCustomSceneOnStart : public jam::Component {
public:
    jam::Ref<ASyncSceneLoader> Loader;
    void Awake() override;
};

// Plain loading scene: loads the stored target directly, without progress display.
class QELTInGameLoading : public jam::Component {
public:
    void Start() override;
};

// The stored target of a routed change, or the main menu when the stored name is not one of the
// game's scenes, so a bad name never leaves the player on an endless loading screen.
std::string StoredLoadTarget();

}  // namespace jam::shell
