/*
 * Changes scenes through one installable route kept in Slot: LoadLevel uses it when set and
 * otherwise falls back to LoadDirect.
 */
#include "game/flow/SceneRouter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace jam::game::flow {

SceneRouter::Route& SceneRouter::Slot() {
    static Route r;
    return r;
}

// The new route replaces the old one, and an empty function brings back the direct load.
void SceneRouter::Use(Route route) {
    Slot() = std::move(route);
}

void SceneRouter::LoadLevel(const std::string& sceneName) {
    if (auto& r = Slot()) {
        r(sceneName);
        return;
    }
    jam::Log::Info("loading '" + sceneName + "' directly (no loading screen installed)");
    LoadDirect(sceneName);
}

void SceneRouter::LoadDirect(const std::string& sceneName) {
    jam::Engine::Current().scenes().LoadScene(sceneName);
}

}  // namespace jam::game::flow
