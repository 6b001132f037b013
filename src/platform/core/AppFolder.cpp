/*
 * Locates the running program through Linux's /proc and searches for its assets relative to that
 * folder.
 */
#include "platform/core/AppFolder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/AppIdentity.h"

namespace jam::Paths {

namespace fs = std::filesystem;

std::string ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string FindAssets() {
    // An empty variable counts as unset; any other value is returned as it is, without checking
    // that the folder exists.
    if (const char* env = std::getenv("JAM_ASSETS_DIR"); env && *env) return env;
    const fs::path exe = ExecutableDir();
    for (const fs::path& p : {exe / ".." / "share" / AppIdentity::Get().folder / "assets",
                              exe / "assets", exe / ".." / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec).string();
    }
    return {};
}

}  // namespace jam::Paths
