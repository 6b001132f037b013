#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/prefs/PrefStore.h"

// Any bytes may sit in a prefs file. Parsing must never crash, and whatever it accepts must
// write back to text that parses to the same entries. Inputs whose first byte is odd are taken
// as a file body and sealed with a correct end line, so the fuzzer reaches the entry parser
// instead of stopping at the checksum.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1)) {
        std::string body = text.substr(1);
        size_t lines = static_cast<size_t>(std::count(body.begin(), body.end(), '\n'));
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx",
                      static_cast<unsigned long long>(jam::PrefStore::Checksum(body)));
        text = body + "end " + std::to_string(lines > 0 ? lines - 1 : 0) + " " + hex + "\n";
    }
    jam::PrefStore::Map parsed;
    std::string why;
    if (!jam::PrefStore::Parse(text, parsed, &why)) {
        if (!parsed.empty() || why.empty()) __builtin_trap();
        return 0;
    }
    std::string written = jam::PrefStore::Serialize(parsed);
    jam::PrefStore::Map again;
    if (!jam::PrefStore::Parse(written, again, &why)) __builtin_trap();
    if (jam::PrefStore::Serialize(again) != written) __builtin_trap();
    return 0;
}
