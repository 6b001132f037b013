#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/InputScript.h"
#include "platform/prefs/PrefStore.h"

namespace jam::soak {

// An invariant that broke: which, what the check saw, and when.
struct Break {
    std::string check;
    std::string detail;
    std::string key;    // what makes another break of the check the same failure
    int64_t step = -1;  // the session's step after which it was seen
    double time = 0;    // the engine's unscaled clock then
};

// One start of the game, headless, from a start (seed, wall clock, screen, saved progress) to a
// limit of game time, through the real engine loop, with every invariant checked after every
// step. Live, the level bot plays and (when perturbing) the adversary acts, and all their input
// is recorded as an input script that `jamboree --headless --script FILE` replays; a replay
// plays such a script instead, with nobody else pressing.
struct SessionSetup {
    ScriptStart start;      // `hasPrefs` with no prefs: a first start
    std::string dataDir;    // an empty folder of the session's own
    std::string assetsDir;  // empty: found from the executable
    double seconds = 600;   // game time (the engine's unscaled clock)

    bool live = true;
    bool perturb = true;
    uint64_t adversarySeed = 1;
    double adversaryMeanSeconds = 5;
    std::string recordTo;  // live: where the input script is written as the session goes

    std::string script;  // a replay: the script's text (its start lines are used, not `start`)

    std::string screenshotOnBreak;  // PNG of the screen as it was when an invariant broke
    std::string logTo;              // the engine's log lines, when set
    // Called at the end with the game still running (tests and diagnostics look at its state).
    std::function<void()> atEnd;
    // Checks left out, to explore past a fault an open issue already lists (never in CI).
    std::vector<std::string> ignore;
};

struct SessionOutcome {
    bool started = false;  // false: the session could not begin (why says why)
    std::string why;
    int64_t steps = 0;
    double seconds = 0;
    std::optional<Break> broke;
    jam::PrefStore::Map prefs;  // every pref as saved at the end
    int64_t clockAtEnd = 0;     // the wall clock at the end, UTC seconds
    int levelsWon = 0, levelsLost = 0;
    int levelReached = 0;                // "CurrentLevel" at the end
    bool quit = false;                   // the game asked to end
    std::map<std::string, int> actions;  // the adversary's, by kind
    int restarts = 0;                    // levels restarted because the bot was stuck
};

SessionOutcome PlaySession(const SessionSetup& setup);

}  // namespace jam::soak
