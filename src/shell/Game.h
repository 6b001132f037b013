#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace jam::shell {

// Registers every scene of the game with the engine and sets up its mixer.
void RegisterGame(Engine& engine);
// The scene the app opens first.
std::string StartScene();

}  // namespace jam::shell
