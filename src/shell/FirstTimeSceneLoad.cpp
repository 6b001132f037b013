/*
 * Uses the scene's name as a preference key: while the key is missing, the object is shown and the
 * key is written.
 */
#include "shell/FirstTimeSceneLoad.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"

namespace jam::shell {

void FirstTimeSceneLoad::Start() {
    const std::string& scene = jam::Engine::Current().scenes().activeName();
    bool visited = jam::Prefs::HasKey(scene);
    if (auto* o = OnLoad.get()) o->SetActive(!visited);
    if (!visited) jam::Prefs::SetInt(scene, 1);
}

}  // namespace jam::shell
