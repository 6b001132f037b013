#pragma once
#include <functional>
#include <string>

namespace jam::game::flow {

// How the level flow changes scenes. LoadLevel goes through the loading screen; the shell
// installs its routed change (the game library cannot reach the shell). Without one, the scene
// is loaded directly, with a log line.
class SceneRouter {
public:
    using Route = std::function<void(const std::string& sceneName)>;
    static void LoadLevel(const std::string& sceneName);
    // Loads at once, without the loading screen (the development reload).
    static void LoadDirect(const std::string& sceneName);
    // The change this run of the game uses (each engine starts without one).
    static void Use(Route route);
};

}  // namespace jam::game::flow
