#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/backend/InputScript.h"
#include "platform/core/Log.h"

namespace {

bool Instant(jam::ScriptStep::Kind k) {
    using K = jam::ScriptStep::Kind;
    return k == K::Press || k == K::Move || k == K::Release || k == K::KeyDown || k == K::KeyUp ||
           k == K::Background || k == K::Foreground || k == K::Screen;
}

bool ScreenInRange(int w, int h) {
    return w >= 1 && h >= 1 && w <= jam::InputScript::kMaxScreen &&
           h <= jam::InputScript::kMaxScreen;
}

}  // namespace

// Input scripts come from the user's files: any bytes must parse without a crash, and every
// step kept must carry what its player relies on. A recording writes pref strings as words:
// any bytes must read back exactly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (jam::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto script = jam::InputScript::Parse(text);
    using K = jam::ScriptStep::Kind;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const auto& s = script.steps[i];
        if (s.seconds < 0 || s.line <= 0 || s.frames < 0) __builtin_trap();
        if (s.finger < 0 || s.finger >= jam::InputScript::kMaxFingers) __builtin_trap();
        if (s.kind == K::Screenshot && (s.file.empty() || s.file.find('\0') != std::string::npos))
            __builtin_trap();
        if ((s.kind == K::Key || s.kind == K::KeyDown || s.kind == K::KeyUp) &&
            s.key == jam::Key::Unknown)
            __builtin_trap();
        if (s.kind == K::Screen && !ScreenInRange(s.width, s.height)) __builtin_trap();
        // Steps sharing a frame are instant ones, after a step of the same line.
        if (s.sameFrame && (i == 0 || !Instant(s.kind) || !Instant(script.steps[i - 1].kind) ||
                            script.steps[i - 1].line != s.line))
            __builtin_trap();
    }
    const auto& start = script.start;
    if ((start.width != 0 || start.height != 0) && !ScreenInRange(start.width, start.height))
        __builtin_trap();
    for (const auto& [key, value] : start.prefs)
        if (key.empty()) __builtin_trap();

    auto back = jam::InputScript::Parse("pref string K " + jam::InputScript::Word(text) + "\n");
    if (back.start.prefs.size() != 1 ||
        std::get<std::string>(back.start.prefs[0].second) != std::string(text))
        __builtin_trap();
    return 0;
}
