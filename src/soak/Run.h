#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "soak/Session.h"

namespace jam::soak {

// One soak run: the game from its first start, played by the level bot (and, when perturbing,
// the adversary) for a given game time, in sessions of one to six minutes with the wall clock moved
// on between them (lives refill, daily rewards come due), each session starting from the saved
// progress the one before left. Everything follows from the seed. The run ends at its time or
// at the first broken invariant.
struct RunSetup {
    uint64_t seed = 1;
    double minutes = 20;  // game time of the whole run
    bool perturb = true;
    double adversaryMeanSeconds = 5;
    std::string dir;                  // the run's own folder: session scripts and data folders
    std::string assetsDir;            // empty: found from the executable
    std::vector<std::string> ignore;  // checks left out (see SessionSetup)
    bool logs = false;                // keep each session's log beside its script
};

struct RunOutcome {
    uint64_t seed = 0;
    bool perturbed = true;
    int sessions = 0;
    double seconds = 0;  // game time played
    int64_t steps = 0;
    int levelsWon = 0, levelsLost = 0;
    int levelReached = 0;  // "CurrentLevel" at the end (0-based: the levels won in order)
    int restarts = 0;
    std::map<std::string, int> actions;
    std::optional<Break> broke;
    std::string brokenScript;  // the failing session's script, as recorded
    std::string error;         // a session could not start
    bool crashed = false;      // the run's process died (set by whoever ran it)

    nlohmann::json ToJson() const;
    static RunOutcome FromJson(const nlohmann::json& j);
};

RunOutcome PlayRun(const RunSetup& setup);

// A break as JSON and back (for a run's process to tell its parent).
nlohmann::json BreakToJson(const Break& b);
Break BreakFromJson(const nlohmann::json& j);
// A file's whole text; empty when it cannot be read.
std::string ReadText(const std::string& path);

// How a run of this seed starts: its first session's seed, wall clock and screen.
ScriptStart FirstStart(uint64_t seed);

}  // namespace jam::soak
