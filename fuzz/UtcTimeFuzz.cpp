#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/device/WallClock.h"

// Stored dates come back from the prefs file and clock shifts from the command line: any bytes
// must parse without a crash, and every date accepted must write back as the same text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto t = jam::ParseUtcTime(text)) {
        if (jam::FormatUtcTime(*t) != text) __builtin_trap();
    }
    if (auto o = jam::ParseClockOffset(text)) {
        if (*o > 100LL * 366 * 86400 || *o < -100LL * 366 * 86400) __builtin_trap();
    }
    return 0;
}
