/*
 * Stores the target name before opening the loading scene, because that scene reads the stored
 * name to learn where to go next.
 */
#include "shell/QELTSceneManager.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "shell/SceneNames.h"

namespace jam::shell {

void QELTSceneManager::LoadLevel(const std::string& name) {
    LoadLevel(name, SceneNames::Loading);
}

void QELTSceneManager::LoadLevel(const std::string& name, const std::string& loadingscenename) {
    meta::keys::SceneToLoad.Set(name);
    jam::Engine::Current().scenes().LoadScene(loadingscenename);
}

}  // namespace jam::shell
