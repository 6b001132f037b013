#pragma once
#include <string_view>

#include "game/levels/LevelKind.h"

namespace jam::game::goods {

// The modelled player of a goods level file; empty when the file is refused.
LevelPlayer GoodsPlayer(std::string_view text);

}  // namespace jam::game::goods
