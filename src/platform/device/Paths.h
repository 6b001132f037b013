#pragma once
#include <string>

#include "platform/core/AppFolder.h"  // ExecutableDir, FindAssets

namespace jam::Paths {

// The persistent folder: the engine's dataDir, else $XDG_DATA_HOME/<folder>, else
// ~/.local/share/<folder>, where <folder> is AppIdentity::Get().folder. Created on first use.
std::string PersistentDataPath();
// The application's own read-only files: the engine's assetsDir (--assets), else FindAssets().
std::string ApplicationDataPath();
// A file name from outside input resolved inside the persistent folder; empty when the name
// would leave it (absolute, "..", separators) or is empty.
std::string InPersistent(const std::string& fileName);

}  // namespace jam::Paths
