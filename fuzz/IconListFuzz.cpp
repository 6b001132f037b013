#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "ui/IconList.h"

// The icon metadata is a file of the design tools: any bytes must give a list (empty when the
// file is broken) without a crash, and a search keeps only icons that match it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (jam::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto all = jam::ui::FontAwesomeDAL::IconsIn(text, "", "");
    auto found = jam::ui::FontAwesomeDAL::IconsIn(text, "solid", "Ar");
    if (found.size() > all.size()) __builtin_trap();
    for (const auto& i : found) {
        if (i.style != "solid") __builtin_trap();
        auto lower = jam::ui::FontAwesomeDAL::AsciiLower(i.label + "\n" + i.name);
        if (lower.find("ar") == std::string::npos) __builtin_trap();
    }
    return 0;
}
