#pragma once
#include <string>

// Where the running application's own files are. The engine's resources need it before any
// device service exists, so it sits in core; device/Paths.h adds the persistent folder.
namespace jam::Paths {

// The folder of the running executable.
std::string ExecutableDir();
// Where the application's files are, found from the executable so an installed copy needs no
// source tree: $JAM_ASSETS_DIR, else the first folder that exists of
// <exe>/../share/<folder>/assets (an install), <exe>/assets and <exe>/../assets (a build tree,
// which links assets/ into itself). Empty when none exists.
std::string FindAssets();

}  // namespace jam::Paths
