#pragma once
#include <memory>
#include <vector>

#include "soak/Check.h"

namespace jam::soak {

// level-stall, game-stall.
void AddStallCheck(std::vector<std::unique_ptr<Check>>& out);

}  // namespace jam::soak
