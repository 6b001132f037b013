#pragma once
#include <memory>
#include <vector>

#include "soak/Check.h"

namespace jam::soak {

// moves-within-budget, countdown-frozen, booster-spent-on-effect.
void AddLimitChecks(std::vector<std::unique_ptr<Check>>& out);
// symbols-upright, text-in-box.
void AddLookChecks(std::vector<std::unique_ptr<Check>>& out);

}  // namespace jam::soak
