/*
 * Components that open a scene by themselves on Start or Awake. Two take the target from their own
 * field, the other two from the stored preference through StoredLoadTarget, which checks it first.
 * The animated variants need an ASyncSceneLoader and search the active scene when none is
 * assigned.
 */
#include "shell/SceneStarters.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/SceneNames.h"
#include "shell/SceneQuery.h"

namespace jam::shell {

std::string StoredLoadTarget() {
    // A missing key yields the empty name, which IsLoadTarget refuses, so the main menu is loaded.
    std::string name = jam::Prefs::GetString(SceneNames::SceneToLoadKey, "");
    if (SceneNames::IsLoadTarget(name)) return name;
    jam::Log::Error("Scene to load '" + name + "' is not a scene of the game; loading " +
                    SceneNames::MainMenu + " instead");
    return SceneNames::MainMenu;
}

void QELTStartLoading::Start() {
    // Copied so the delayed call does not depend on this component's field.
    std::string scene = SceneToLoad;
    Invoke(AnimationTime + 0.2f, [scene] { jam::Engine::Current().scenes().LoadScene(scene); });
}

void LoadCustomSceneOnStartWithSceneName::Start() {
    if (!Loader) Loader = FindInActiveScene<ASyncSceneLoader>();
    if (auto* l = Loader.get())
        l->DemoSceneLoadAsync(SceneName);
    else
        jam::Log::Error("LoadCustomSceneOnStartWithSceneName: no ASyncSceneLoader in the scene");
}

void LoadCustomSceneOnStart::Awake() {
    if (!Loader) Loader = FindInActiveScene<ASyncSceneLoader>();
    if (auto* l = Loader.get())
        l->DemoSceneLoadAsync(StoredLoadTarget());
    else
        jam::Log::Error("LoadCustomSceneOnStart: no ASyncSceneLoader in the scene");
}

void QELTInGameLoading::Start() {
    jam::Engine::Current().scenes().LoadScene(StoredLoadTarget());
}

}  // namespace jam::shell
