#pragma once
#include <string>

#include "platform/core/AppIdentity.h"
#include "platform/core/Engine.h"

namespace jam::shell {

// The game's name and data folder, which the app hands to the engine layer before anything
// else ("Jamboree", $XDG_DATA_HOME/jamboree).
AppIdentity Identity();
// Registers every scene of the game with the engine and sets up its mixer.
void RegisterGame(Engine& engine);
// The scene the app opens first.
std::string StartScene();

}  // namespace jam::shell
