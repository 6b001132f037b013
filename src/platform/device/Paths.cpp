/*
 * Works out where the app keeps its own data and where its read-only files are, asking the current
 * engine first and falling back to the environment or a search when there is none.
 */
#include "platform/device/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/AppIdentity.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace jam::Paths {

namespace fs = std::filesystem;

std::string PersistentDataPath() {
    std::string dir;
    if (auto* e = Engine::CurrentOrNull(); e && !e->config().dataDir.empty()) {
        // The configured folder is used as it stands; the app's folder name is added only to the
        // fallbacks below.
        dir = e->config().dataDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = std::string(xdg) + "/" + AppIdentity::Get().folder;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::string(home) + "/.local/share/" + AppIdentity::Get().folder;
    } else {
        dir = AppIdentity::Get().folder + "-data";
    }
    // With an error code, a failed creation does not throw; the path is returned either way, and
    // the failure shows when a file there is opened.
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

std::string ApplicationDataPath() {
    if (Engine::CurrentOrNull()) return GetResources().assetsDir();
    return FindAssets();
}

std::string InPersistent(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return {};
    return PersistentDataPath() + "/" + name;
}

}  // namespace jam::Paths
