#pragma once
#include <string_view>

#include "game/levels/LevelKind.h"

namespace jam::game::grid {

// The modelled player of a grid level file; empty when the file is refused.
LevelPlayer GridPlayer(std::string_view text);

}  // namespace jam::game::grid
