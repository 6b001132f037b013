#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/backend/InputScript.h"
#include "platform/core/Log.h"

// Input scripts come from the user's files: any bytes must parse without a crash, and every
// step kept must carry what its player relies on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (jam::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    auto script =
        jam::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& s : script.steps) {
        if (s.seconds < 0 || s.line <= 0) __builtin_trap();
        if (s.kind == jam::ScriptStep::Kind::Screenshot &&
            (s.file.empty() || s.file.find('\0') != std::string::npos))
            __builtin_trap();
        if (s.kind == jam::ScriptStep::Kind::Key && s.key == jam::Key::Unknown) __builtin_trap();
    }
    return 0;
}
