/*
 * Builds the soak's full set of checks by letting each group append its own to one list, and reads
 * the names from a throwaway set, so both come out in the same order.
 */
#include "soak/BoardChecks.h"
#include "soak/Check.h"
#include "soak/DialogueChecks.h"
#include "soak/LimitChecks.h"
#include "soak/ProgressChecks.h"
#include "soak/StallCheck.h"

namespace jam::soak {

std::vector<std::unique_ptr<Check>> MakeChecks() {
    std::vector<std::unique_ptr<Check>> out;
    AddProgressChecks(out);
    AddDialogueChecks(out);
    AddGoodsChecks(out);
    AddCarChecks(out);
    AddLimitChecks(out);
    AddLookChecks(out);
    AddStallCheck(out);
    return out;
}

std::vector<std::string> CheckNames() {
    std::vector<std::string> names;
    for (const auto& c : MakeChecks()) names.push_back(c->name());
    return names;
}

}  // namespace jam::soak
