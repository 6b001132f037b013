/*
 * Sends a scene change through the route installed for the current engine, or straight to that
 * engine's scene loader when the route is empty.
 */
#include "game/flow/SceneRouter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Scene.h"

namespace jam::game::flow {

namespace {
struct RouteInUse {
    SceneRouter::Route route;
};
}  // namespace

void SceneRouter::Use(Route route) {
    jam::PerEngine<RouteInUse>().route = std::move(route);
}

void SceneRouter::LoadLevel(const std::string& sceneName) {
    // An empty std::function tests false, so passing an empty Route to Use restores direct
    // loading.
    if (auto& r = jam::PerEngine<RouteInUse>().route) {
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
