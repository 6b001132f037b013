#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vec.h"
#include "platform/render/ScreenShape.h"

namespace jam {

// One command of an input script. Coordinates are pixels of the script's screen: 1080 x 1920,
// or the size its last `screen` line names.
struct ScriptStep {
    enum class Kind {
        Wait,
        WaitFrames,
        Tap,
        Press,
        Move,
        Release,
        Drag,
        Key,
        KeyDown,
        KeyUp,
        Background,
        Foreground,
        Screen,
        Screenshot
    };
    Kind kind = Kind::Wait;
    int line = 0;        // 1-based, for messages
    double seconds = 0;  // Wait, Drag
    int64_t frames = 0;  // WaitFrames
    Vec2 at, to;         // at: every pointer step; to: Drag end
    int finger = 0;      // Press, Move, Release
    jam::Key key = jam::Key::Unknown;
    int width = 0, height = 0;           // Screen
    std::optional<ScreenInsets> insets;  // Screen: its safe-area insets, when the line names them
    std::string file;                    // Screenshot
    // Shares the frame of the step before it (commands joined with ';' on one line).
    bool sameFrame = false;
};

// How a recorded session started, from the lines before its first step: what a replay needs to
// begin where the recording began.
struct ScriptStart {
    std::optional<uint64_t> seed;
    std::optional<int64_t> clock;        // wall clock, UTC seconds
    int width = 0, height = 0;           // screen size; 0: the backend's own
    std::optional<ScreenInsets> insets;  // its safe-area insets; none: the backend's own
    std::string scene;                   // start scene; empty: the game's
    // The saved progress at the start; an empty list with `hasPrefs` is a first start.
    bool hasPrefs = false;
    std::vector<std::pair<std::string, std::variant<int, float, std::string>>> prefs;
};

// A play session: wait, tap, press, move, release, drag, key, keydown, keyup, background,
// foreground, screen and screenshot lines, start lines (seed, clock, screen, scene, pref),
// '#' comments and blank lines. Parsing never fails: a bad line is logged with its number and
// skipped.
struct InputScript {
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
    static constexpr int kMaxFingers = 10;
    static constexpr int kMaxScreen = 16384;

    ScriptStart start;
    std::vector<ScriptStep> steps;

    static InputScript Parse(std::string_view text);
    static jam::Key KeyFromName(std::string_view name);  // Key::Unknown when not a key name
    static std::string KeyName(jam::Key key);            // the name Parse reads back; "" if none

    // A coordinate as text that Parse reads back to exactly `v`.
    static std::string Number(float v);
    // A pref key or string value as one word that Parse reads back byte for byte.
    static std::string Word(std::string_view text);
    // The start lines that make Parse give back `start` (seed, clock, screen, scene, prefs).
    static std::string StartLines(const ScriptStart& start);
    // "screen W H", with "TOP BOTTOM" when insets are named.
    static std::string ScreenCommand(int width, int height,
                                     const std::optional<ScreenInsets>& insets);
    // One pointer event as a command: "press X Y", "move X Y 2", "release X Y".
    static std::string PointerCommand(PointerEvent::Type type, int finger, Vec2 at);
};

// A script coordinate in pixels of a screen `size` pixels long (`reference` long in the script).
// The same length keeps the coordinate as it is, bit for bit.
inline float ScreenCoordinate(float scripted, float size, float reference) {
    return size == reference ? scripted : scripted * size / reference;
}

}  // namespace jam
