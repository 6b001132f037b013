#pragma once
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace jam {
class Object;
}

namespace jam::game {

struct LevelKind;

// A level on its own in the active scene, with a main camera, for the level checker, the
// benchmarks and tests: open a level file of any kind, let its bot play it, read how it ended.
namespace LevelPlayground {

jam::Object* EnsureCamera();
// Builds a level file by its kind; null, with the fault in error, when it is refused.
jam::Object* Open(std::string_view text, const std::string& name, std::string* error = nullptr);

struct Outcome {
    bool won = false;
    bool failed = false;  // the waiting area ran full
    bool gaveUp = false;  // the bot found no winning line
    int moves = 0;
    double seconds = 0;
    // The kind's frame check (LevelKind::frameFault): the first fault it found, with the
    // game time, and on how many frames it found one.
    std::string fault;
    int faultFrames = 0;
    // Game time at the bot's first and last move (0 with none): the board's own pace.
    double firstMoveAt = 0, lastMoveAt = 0;
};

// Steps the engine (1/60 s frames) with the kind's bot playing until the level is won, lost,
// the bot gives up, or maxSeconds of game time pass; the kind's frame check runs after each.
Outcome Play(jam::Engine& engine, const LevelKind& kind, double maxSeconds);

}  // namespace LevelPlayground
}  // namespace jam::game
