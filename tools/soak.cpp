/*
 * Turns the command line into one SoakOptions value and hands it to the soak library, whose result
 * becomes the exit code. Most options are bound straight to fields of that value, so a field keeps
 * its initial value when its option is absent. Seed ranges, the comparison switch and the job
 * count need more work after parsing. Printing the check names comes first, then replaying
 * scripts, then playing seeds, and the first of these that applies ends the program.
 */
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/AppIdentity.h"
#include "platform/core/Log.h"
#include "shell/Game.h"
#include "soak/Check.h"
#include "soak/Soak.h"

// Soak play: the whole game, from a first start, played headless by the level bot while a
// seeded adversary presses boosters, the back key, stray taps and drags, any live button, and
// loses focus; every invariant is checked after every step, and a failure comes back as a
// shortened replay (an input script) and a screenshot.
int main(int argc, char** argv) {
    jam::AppIdentity::Set(jam::shell::Identity());
    CLI::App cli{"soak: the whole game played at random under invariants"};
    jam::soak::SoakOptions o;
    // Kept as text because an entry may be a range; the loop after parsing expands it into
    // o.seeds.
    std::vector<std::string> seedRanges;
    bool list = false, noCompare = false;
    cli.add_option("--seeds", seedRanges, "Seeds to play: N or A-B (CI uses a fixed set)");
    // Zero passes the check and means long mode is off, which is what the later tests for minutes
    // <= 0 rely on.
    cli.add_option("--minutes", o.minutes,
                   "Long mode: keep starting runs for this many minutes of wall time on every "
                   "job, from --first-seed on")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--first-seed", o.firstSeed, "Long mode: the first seed");
    cli.add_option("--run-minutes", o.runMinutes, "Game time of each run, in minutes")
        ->check(CLI::PositiveNumber);
    cli.add_option("--jobs", o.jobs,
                   "Runs side by side (default: every core in long mode, else one)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--no-compare", noCompare,
                 "Do not play each seed unperturbed to compare the levels reached");
    cli.add_option("--min-progress", o.minProgress,
                   "Fail when the perturbed runs reach less than this share (0.7) of the "
                   "levels the unperturbed runs reach")
        ->check(CLI::Range(0.0, 1.0));
    cli.add_option("--mean-seconds", o.adversaryMeanSeconds,
                   "Mean game time between two of the adversary's actions")
        ->check(CLI::PositiveNumber);
    cli.add_option("--out", o.out, "Folder for the runs, failure replays and screenshots");
    cli.add_option("--report", o.reportFile, "Also write a Markdown report to FILE");
    cli.add_option("--assets", o.assetsDir,
                   "The game's files (default: found from the executable)");
    cli.add_option("--shorten-replays", o.shortenReplays,
                   "At most this many replays to shorten one failure");
    cli.add_option("--shorten-seconds", o.shortenSeconds,
                   "At most this much processor time to shorten one failure");
    cli.add_option("--timeout-factor", o.timeoutFactor,
                   "Scale the time limit of a run (for slow builds)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--keep", o.keep, "Keep the scripts and logs of runs that passed");
    cli.add_option("--replay", o.replays,
                   "Replay these input scripts under every invariant instead of playing");
    cli.add_option("--ignore", o.ignore,
                   "Leave this check out of the runs, to explore past a fault an open issue "
                   "already lists (never in CI)");
    cli.add_flag("--shorten", o.shorten,
                 "With --replay: shorten each script that breaks (OUT/NAME/failure.script)");
    cli.add_flag("--list-checks", list, "Print the invariants' names");
    // The macro returns from main on a parse error, a failed check or --help, so nothing below
    // sees rejected values.
    CLI11_PARSE(cli, argc, argv);
    o.compare = !noCompare;
    if (list) {
        for (const auto& n : jam::soak::CheckNames()) std::cout << n << "\n";
        return 0;
    }
    // Taken before seeds are read, so a replay needs neither --seeds nor --minutes.
    if (!o.replays.empty()) return jam::soak::ReplayScripts(o);
    // Entries add up in the order given and repeats are kept: "7 3-5 3" yields 7, 3, 4, 5, 3.
    for (const std::string& r : seedRanges) {
        const size_t dash = r.find('-');
        try {
            // Without a dash, substr takes the whole string. For "-5" the part before the dash is
            // empty, so stoull throws and the entry is refused.
            const uint64_t a = std::stoull(r.substr(0, dash));
            const uint64_t b = dash == std::string::npos ? a : std::stoull(r.substr(dash + 1));
            // Testing b < a first matters, since the unsigned difference would wrap. A span of
            // 100000 still passes, so one entry gives at most 100001 seeds. The throw lands in the
            // catch below, sharing its message with unreadable numbers.
            if (b < a || b - a > 100000) throw std::out_of_range(r);
            for (uint64_t s = a; s <= b; ++s) o.seeds.push_back(s);
        } catch (const std::exception&) {
            std::cerr << "soak: cannot read seeds '" << r << "': write N or A-B\n";
            return 1;
        }
    }
    if (o.seeds.empty() && o.minutes <= 0) {
        std::cerr << "soak: give --seeds or --minutes (see --help)\n";
        return 1;
    }
    // Counting the option tells an explicit --jobs from the default. hardware_concurrency may
    // return 0 when the number is unknown, hence the floor of 1.
    if (cli.count("--jobs") == 0)
        o.jobs =
            o.minutes > 0 ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1;
    // More jobs than seeds would have nothing to play: --seeds 1-3 --jobs 8 runs 3. The list can't
    // be empty here, because the check above has already returned, so the result stays at least 1.
    if (o.minutes <= 0) o.jobs = std::min<int>(o.jobs, static_cast<int>(o.seeds.size()));
    return jam::soak::RunSoak(o);
}
