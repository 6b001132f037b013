#pragma once
#include <string>

namespace jam::Paths {

// The persistent folder: the engine's dataDir, else $XDG_DATA_HOME/<folder>, else
// ~/.local/share/<folder>, where <folder> is AppIdentity::Get().folder. Created on first use.
std::string PersistentDataPath();
// The application's own read-only files: the engine's assetsDir (--assets), else FindAssets().
std::string ApplicationDataPath();
// The folder of the running executable.
std::string ExecutableDir();
// Where the application's files are, found from the executable so an installed copy needs no
// source tree: $JAM_ASSETS_DIR, else the first folder that exists of
// <exe>/../share/<folder>/assets (an install), <exe>/assets and <exe>/../assets (a build tree,
// which links assets/ into itself). Empty when none exists.
std::string FindAssets();
// A file name from outside input resolved inside the persistent folder; empty when the name
// would leave it (absolute, "..", separators) or is empty.
std::string InPersistent(const std::string& fileName);

}  // namespace jam::Paths
