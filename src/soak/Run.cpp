/*
 * Plays one run as a chain of sessions and adds their results into one outcome, which can travel
 * as JSON. FirstStart derives the opening state from the seed; PlayRun then loops over
 * PlaySession, passing on the saved preferences, a shifted wall clock and a new seed. Random
 * choices come from generators and salts tied to the run's seed, so the order of the draws is part
 * of what makes a run repeatable.
 */
#include "soak/Run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Random.h"
#include "platform/device/WallClock.h"

namespace jam::soak {

namespace {

// The SplitMix64 step, with unsigned wrap-around intended. Each use has its own salt, so that
// streams from one seed differ: 0 and 1 for the first start, 2 for the run's own draws, 10 + k for
// the seed of the session after k, 100 + k for the adversary of session k.
uint64_t SeedMix(uint64_t seed, uint64_t salt) {
    uint64_t z = seed + 0x9e3779b97f4a7c15ull * (salt + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Between two sessions the phone lay a few minutes, a few hours or a few days; now and then its
// clock was set back (a time zone, a player trying to cheat the lives).
int64_t ClockShift(jam::Rng& rng) {
    // Range leaves out its upper bound. So 57% of the shifts are 1 to 60 minutes, 30% are 1 to 20
    // hours, 8% are 1 to 3 days plus less than an hour, and the last 5% go back 1 to 29 hours.
    const float r = rng.Value();
    if (r < 0.57f) return rng.Range(1, 61) * 60;
    if (r < 0.87f) return rng.Range(1, 21) * 3600;
    if (r < 0.95f) return rng.Range(1, 4) * 86400 + rng.Range(0, 3600);
    return -static_cast<int64_t>(rng.Range(1, 30)) * 3600;
}

}  // namespace

ScriptStart FirstStart(uint64_t seed) {
    jam::Rng rng(SeedMix(seed, 0));
    ScriptStart s;
    s.seed = SeedMix(seed, 1) % 1000000007ull;
    // A morning in the last days of the year, a different one for each seed.
    s.clock = *jam::ParseUtcTime("2026-12-01T07:00:00Z") + rng.Range(0, 30) * 86400 +
              rng.Range(0, 14 * 3600);
    const bool tall = rng.Value() < 0.3f;
    s.width = 1080;
    s.height = tall ? 2400 : 1920;
    s.hasPrefs = true;  // and none: a first start
    return s;
}

RunOutcome PlayRun(const RunSetup& setup) {
    RunOutcome out;
    out.seed = setup.seed;
    out.perturbed = setup.perturb;
    jam::Rng rng(SeedMix(setup.seed, 2));
    ScriptStart start = FirstStart(setup.seed);
    const double total = setup.minutes * 60;
    std::filesystem::create_directories(setup.dir);
    // A rest of a second or less gets no session of its own: a 20 minute run has 1200 s and ends
    // once 1199 s are played.
    for (int k = 0; out.seconds < total - 1; ++k) {
        SessionSetup s;
        s.start = start;
        const std::string name = setup.dir + "/session-" + std::to_string(k);
        s.dataDir = name + ".data";
        // Files left by an earlier run must not leak in; progress reaches the session through
        // start.prefs alone.
        std::filesystem::remove_all(s.dataDir);
        s.assetsDir = setup.assetsDir;
        s.ignore = setup.ignore;
        if (setup.logs) s.logTo = name + ".log";
        // Whole minutes, cut to what is left: with 1100 of 1200 s played, a draw of 5 minutes
        // gives 100 s.
        s.seconds = std::min(total - out.seconds, static_cast<double>(rng.Range(1, 7) * 60));
        s.perturb = setup.perturb;
        s.adversarySeed = SeedMix(setup.seed, 100 + static_cast<uint64_t>(k));
        s.adversaryMeanSeconds = setup.adversaryMeanSeconds;
        s.recordTo = name + ".script";
        s.screenshotOnBreak = name + ".png";
        SessionOutcome o = PlaySession(s);
        std::filesystem::remove_all(s.dataDir);
        if (!o.started) {
            out.error = "session " + std::to_string(k) + " could not start: " + o.why;
            break;
        }
        ++out.sessions;
        out.seconds += o.seconds;
        out.steps += o.steps;
        out.levelsWon += o.levelsWon;
        out.levelsLost += o.levelsLost;
        // A saved level, not a count per session, so the latest value replaces the one before
        // instead of adding to it.
        out.levelReached = o.levelReached;
        out.restarts += o.restarts;
        for (const auto& [kind, n] : o.actions) out.actions[kind] += n;
        if (o.broke) {
            out.broke = o.broke;
            out.brokenScript = s.recordTo;
            break;
        }
        // The next start: the progress this one saved, a later wall clock, a new seed.
        start.seed = SeedMix(setup.seed, 10 + static_cast<uint64_t>(k)) % 1000000007ull;
        // The shift starts from the clock the session ended on, so shifts add up over the run. It
        // draws from the same generator as the session lengths.
        start.clock = o.clockAtEnd + ClockShift(rng);
        start.prefs.assign(o.prefs.begin(), o.prefs.end());
        // Without this, sessions that add no time would keep the loop from ever reaching its end.
        if (o.seconds < 1) break;  // nothing ran: the game quit at once
    }
    return out;
}

nlohmann::json BreakToJson(const Break& b) {
    return {{"check", b.check},
            {"detail", b.detail},
            {"key", b.key},
            {"step", b.step},
            {"time", b.time}};
}

// Missing fields take defaults, with step -1 for an unknown step; a field of the wrong type makes
// the JSON library throw.
Break BreakFromJson(const nlohmann::json& b) {
    return Break{b.value("check", std::string()), b.value("detail", std::string()),
                 b.value("key", std::string()), b.value("step", int64_t{-1}), b.value("time", 0.0)};
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json RunOutcome::ToJson() const {
    nlohmann::json j;
    j["seed"] = seed;
    j["perturbed"] = perturbed;
    j["sessions"] = sessions;
    j["seconds"] = seconds;
    j["steps"] = steps;
    j["levelsWon"] = levelsWon;
    j["levelsLost"] = levelsLost;
    j["levelReached"] = levelReached;
    j["restarts"] = restarts;
    j["actions"] = actions;
    if (broke) j["broke"] = BreakToJson(*broke);
    j["brokenScript"] = brokenScript;
    j["error"] = error;
    j["crashed"] = crashed;
    return j;
}

// Absent fields fall back to the same defaults as a fresh RunOutcome, so partial JSON still loads.
// A "broke" that is absent or not an object means no break.
RunOutcome RunOutcome::FromJson(const nlohmann::json& j) {
    RunOutcome o;
    o.seed = j.value("seed", uint64_t{0});
    o.perturbed = j.value("perturbed", true);
    o.sessions = j.value("sessions", 0);
    o.seconds = j.value("seconds", 0.0);
    o.steps = j.value("steps", int64_t{0});
    o.levelsWon = j.value("levelsWon", 0);
    o.levelsLost = j.value("levelsLost", 0);
    o.levelReached = j.value("levelReached", 0);
    o.restarts = j.value("restarts", 0);
    if (j.contains("actions") && j["actions"].is_object())
        for (auto& [k, v] : j["actions"].items()) o.actions[k] = v.get<int>();
    if (j.contains("broke") && j["broke"].is_object()) o.broke = BreakFromJson(j["broke"]);
    o.brokenScript = j.value("brokenScript", std::string());
    o.error = j.value("error", std::string());
    o.crashed = j.value("crashed", false);
    return o;
}

}  // namespace jam::soak
