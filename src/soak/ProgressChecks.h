#pragma once
#include <memory>
#include <vector>

#include "platform/prefs/PrefKey.h"
#include "soak/Check.h"

namespace jam::soak {

// The boosters' free-use keys.
std::vector<const jam::PrefKey<int>*> FreeUseKeys();
// counts-in-range, progress-by-command.
void AddProgressChecks(std::vector<std::unique_ptr<Check>>& out);

}  // namespace jam::soak
