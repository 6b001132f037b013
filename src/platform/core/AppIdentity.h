#pragma once
#include <string>

namespace jam {

// Who the running application is, so the engine layer carries no game's name: its name
// (window title, network user agent) and the folder name of its persistent data under
// $XDG_DATA_HOME. The app sets it once at start, before it makes an engine.
struct AppIdentity {
    std::string name = "Game";
    std::string folder = "game";

    static void Set(AppIdentity id);
    static const AppIdentity& Get();
};

}  // namespace jam
