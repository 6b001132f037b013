#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/InputScript.h"
#include "soak/Session.h"

namespace jam::soak {

// A recorded session as frames of input: what a shortener drops and a writer puts back in the
// recording's own format.
struct ScriptEvent {
    enum class Kind { Pointer, Key, Focus, Screen } kind = Kind::Pointer;
    jam::PointerEvent::Type type = jam::PointerEvent::Type::Down;
    int finger = 0;
    Vec2 at;
    jam::Key key = jam::Key::Unknown;
    bool on = false;  // Key: down; Focus: to the foreground
    int width = 0, height = 0;
    std::optional<jam::ScreenInsets> insets;  // Screen
};
struct FramedScript {
    jam::ScriptStart start;
    struct Frame {
        int64_t frame;
        std::vector<ScriptEvent> events;
    };
    std::vector<Frame> frames;  // in order, no two with the same frame
    int64_t length = 0;         // frames the session ran

    // Reads a script as recorded (press, move, release, keydown, keyup, background, foreground,
    // screen, wait N frames); none when it holds anything else (taps, drags, timed waits).
    static std::optional<FramedScript> Read(const std::string& text);
    // The script in the recording's format, ending after `length` frames.
    std::string Write(const std::string& origin) const;
    size_t EventCount() const;
};

// A gesture: the events of one finger from its press to its release, of one key from down to
// up, or a focus loss to its regain. Dropping a whole gesture keeps the input well formed.
struct Gesture {
    std::vector<std::pair<size_t, size_t>> events;  // (frame index, event index)
};
std::vector<Gesture> Gestures(const FramedScript& s);
// The script without the gestures not kept.
FramedScript Keep(const FramedScript& s, const std::vector<Gesture>& gestures,
                  const std::vector<bool>& keep);

struct ShortenOptions {
    int maxReplays = 200;
    double maxSeconds = 300;  // processor time for all the replays
};

struct Shortened {
    FramedScript script;
    Break broke;  // as the shortened script breaks
    int replays = 0;
    size_t eventsBefore = 0, eventsAfter = 0;
};

// Drops gestures while the script still breaks the same invariant the same way (its check and
// key), and cuts it after the step that breaks. `fails` replays a script and says how it broke, if
// it did (it must survive a crash of the game, so it runs the replay in a process of its own).
Shortened ShortenScript(const FramedScript& original, const Break& broke,
                        const std::function<std::optional<Break>(const FramedScript&)>& fails,
                        const ShortenOptions& options);

}  // namespace jam::soak
