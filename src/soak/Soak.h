#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "soak/Run.h"

namespace jam::soak {

struct SoakOptions {
    std::vector<uint64_t> seeds;  // fixed seeds (CI); empty with `minutes`: seeds from firstSeed
    uint64_t firstSeed = 1;
    double minutes = 0;      // long mode: start runs for this much wall time on every job
    double runMinutes = 20;  // game time of each run
    int jobs = 1;            // runs side by side, each in processes of its own
    bool compare = true;     // also play each seed unperturbed and compare the levels reached
    double minProgress = 0;  // fail when the perturbed runs reach less than this share
    double adversaryMeanSeconds = 5;
    std::string out = "soak-out";  // a folder per run, the failures' replays and screenshots
    std::string assetsDir;
    std::string reportFile;  // a Markdown report, besides the lines on stdout
    int shortenReplays = 150;
    double shortenSeconds = 240;
    double timeoutFactor = 1;  // scales the wall-time limit of a run (slow builds)
    bool keep = false;         // keep every session's script and log, not only a failure's script
    // Checks left out of the runs (not of replays), to explore past a fault an open issue
    // already lists; CI never passes any.
    std::vector<std::string> ignore;
    std::vector<std::string> replays;
    bool shorten = false;  // with replays: shorten each one that breaks  // replay these scripts
                           // under the invariants instead
};

// Runs the soak and prints one line per run and a summary; returns the exit code (0: no
// invariant broken, no stall, no crash, progress as asked).
int RunSoak(const SoakOptions& options);

// Replays each script under every invariant; 0 when none breaks.
int ReplayScripts(const SoakOptions& options);

}  // namespace jam::soak
