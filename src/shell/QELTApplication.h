#pragma once
#include <string>

namespace jam::shell {

// The application-wide scene-change entry point and per-run counters.
class QELTApplication {
public:
    // How often the main-menu buttons started in this run of the application (each engine
    // starts at 0).
    static int& MainMenuDisplayCount();

    // The same routed change as QELTSceneManager::LoadLevel(name).
    static void LoadLevel(const std::string& name);
};

}  // namespace jam::shell
