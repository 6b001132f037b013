#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vec.h"

namespace jam {

// One line of an input script. Coordinates are pixels of a 1080 x 1920 screen.
struct ScriptStep {
    enum class Kind { Wait, Tap, Press, Move, Release, Drag, Key, Screenshot };
    Kind kind = Kind::Wait;
    int line = 0;        // 1-based, for messages
    double seconds = 0;  // Wait, Drag
    Vec2 at, to;         // at: every pointer step; to: Drag end
    jam::Key key = jam::Key::Unknown;
    std::string file;  // Screenshot
};

// A recorded play session: wait, tap, press, move, release, drag, key and screenshot lines,
// '#' comments and blank lines. Parsing never fails: a bad line is logged with its number and
// skipped.
struct InputScript {
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

    std::vector<ScriptStep> steps;

    static InputScript Parse(std::string_view text);
    static jam::Key KeyFromName(std::string_view name);  // Key::Unknown when not a key name
};

}  // namespace jam
