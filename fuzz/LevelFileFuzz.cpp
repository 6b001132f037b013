// Any bytes given as a level file must either name a registered kind whose checks pass or be
// refused with a reason; what the kind accepts it must also be able to prove (or refuse to).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/levels/LevelKind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    jam::game::RegisterBuiltInLevelKinds();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The designer's fields are read from any file: a par and band read are in range.
    jam::game::LevelDesign design = jam::game::ReadLevelDesign(text);
    if (design.par < 0 || design.bandLow > design.bandHigh || design.bandHigh > 100) std::abort();
    std::string error;
    const jam::game::LevelKind* kind = jam::game::KindOfLevel(text, error);
    if (!kind) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!kind->check(text).empty()) return 0;
    kind->limits(text);
    return 0;
}
