#pragma once
#include <memory>
#include <vector>

#include "soak/Check.h"

namespace jam::soak {

// one-dialogue-takes-input, ad-takes-input, dialogue-closable.
void AddDialogueChecks(std::vector<std::unique_ptr<Check>>& out);

}  // namespace jam::soak
