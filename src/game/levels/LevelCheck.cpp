/*
 * Checks one level file and reports the findings as text lines. CheckLevelFile loads the text,
 * finds its kind, has the solver prove it winnable, compares the result with the designer's stated
 * par, budget and win-rate band, and can let the bot play it in the engine. Everything gathers in
 * one LevelCheckResult, whose text methods read the fields filled so far, so each must be called
 * after its stage. A missing, refused or unwinnable level ends the check early, while later faults
 * are collected so that one run shows them together.
 */
#include "game/levels/LevelCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "game/board/LevelFlowLink.h"
#include "game/flow/ILevelCoinCounter.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayers.h"
#include "game/levels/LevelPlayground.h"
#include "platform/core/Resources.h"

using jam::game::board::GetLevelFlow;
using jam::game::flow::ILevelCoinCounter;
using jam::game::flow::LevelType;

namespace jam::game {
namespace {

// The attribute makes the compiler check the arguments against the format string. Text beyond 511
// characters is cut off.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

// The process's peak resident memory in KiB since the last ResetPeak (Linux; 0 elsewhere).
long PeakKiB() {
    std::ifstream f("/proc/self/status");
    std::string line;
    // The wanted line holds the label, blanks, a number and a unit. Skipping the six characters of
    // the label is enough, since atol passes over the blanks and stops at the unit.
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}
// Linux resets the peak to the current resident size on this write, so a later PeakKiB covers only
// what ran in between. Memory already resident still counts. Where the file cannot be opened, the
// write does nothing.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace

// The form shows how sure the solver is. With a lower bound of 9 and a plan of 12 moves, a proven
// par reads 12, a bounded one 9-12, and any other verdict <=12.
std::string LevelCheckParText(search::Verdict verdict, int lowerBound, int moves) {
    if (verdict == search::Verdict::Proven) return std::to_string(moves);
    if (verdict == search::Verdict::Bounded)
        return std::to_string(lowerBound) + "-" + std::to_string(moves);
    return "<=" + std::to_string(moves);
}

std::string LevelCheckResult::Par() const {
    if (!proof.winnable) return "-";
    return LevelCheckParText(proof.verdict, proof.lowerBound, proof.planMoves);
}

// Moves are a difference and time is a ratio: 20 moves allowed against a plan of 14 give 6, and 2
// minutes against a bot time of 80 seconds give x1.50. The time form needs a finished bot run, so
// it reads - before that.
std::string LevelCheckResult::Slack() const {
    if (limits.levelType == LevelType::MovesBased && proof.winnable)
        return std::to_string(limits.maxMoves - proof.planMoves);
    if (limits.levelType == LevelType::TimeBased && played && bot.seconds > 0)
        return Format("x%.2f", limits.timeMinutes * 60 / bot.seconds);
    return "-";
}

std::string LevelCheckResult::Limit() const {
    if (limits.levelType == LevelType::MovesBased) return Format("%d moves", limits.maxMoves);
    if (limits.levelType == LevelType::TimeBased) return Format("%.0f s", limits.timeMinutes * 60);
    return "none";
}

// Shows the rate with its low and high bounds, so 0.63 between 0.50 and 0.74 reads 63% (50-74).
// Without games there is no rate to show.
std::string WinRateText(const search::PlayerStats& st) {
    if (st.games <= 0) return "-";
    return Format("%.0f%% (%.0f-%.0f)", st.winRate * 100, st.low * 100, st.high * 100);
}

std::string LevelCheckResult::WinRate() const {
    return WinRateText(players);
}

std::string LevelCheckResult::Band() const {
    if (!design.hasBand) return "-";
    return Format("%d-%d%%", design.bandLow, design.bandHigh);
}

std::string LevelCheckResult::LimitForBand() const {
    if (!design.hasBand || games.empty()) return "-";
    // The middle of the band as a fraction: 60 and 80 add up to 140, and 140 / 200 is 0.7.
    const double rate = (design.bandLow + design.bandHigh) / 200.0;
    if (limits.levelType == LevelType::MovesBased) {
        const int b = search::BudgetForRate(games, rate);
        return b < 0 ? "none" : Format("%d moves", b);
    }
    if (limits.levelType == LevelType::TimeBased) {
        const double t = search::CountdownForRate(games, rate);
        // Seconds are rounded up, so the printed limit is not shorter than the one found: 41.2
        // becomes 42 s. A negative result means that no countdown was found.
        return t < 0 ? "none" : Format("%.0f s", std::ceil(t));
    }
    return "-";
}

LevelCheckResult CheckLevelFile(jam::Engine& engine, int n, const LevelCheckOptions& options) {
    RegisterBuiltInLevelKinds();
    LevelCheckResult out;
    const std::string file = LevelFileName(n);
    const char* f = file.c_str();
    auto text = jam::GetResources().LoadText(file);
    if (!text) {
        out.lines.push_back(Format("%-22s MISSING", f));
        return out;
    }
    std::string error;
    const LevelKind* kind = KindOfLevel(*text, error);
    // The kind's own check runs only when a kind was found, and its message replaces error. An
    // empty message means the file is accepted.
    if (kind) {
        out.kind = kind->name;
        error = kind->check(*text);
    }
    if (!kind || !error.empty()) {
        out.lines.push_back(Format("%-22s REFUSED  %s", f, error.c_str()));
        return out;
    }
    const char* k = kind->name.c_str();
    out.limits = kind->limits(*text);
    // Reset right before the proof, so that loading and checking the text do not set the reported
    // peak.
    ResetPeak();
    auto t0 = std::chrono::steady_clock::now();
    out.proof = kind->prove(*text);
    // A time reported by the prover itself is kept; the wall clock fills in only when there is
    // none.
    if (out.proof.seconds <= 0)
        out.proof.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out.solvePeakKiB = PeakKiB();
    const LevelProof& proof = out.proof;
    const std::string par = out.Par();
    std::string measured =
        Format("par %-7s %-8s %9lld states %7.1f ms %5.1f MiB", par.c_str(),
               search::VerdictName(proof.verdict), static_cast<long long>(proof.states),
               proof.seconds * 1000, out.solvePeakKiB / 1024.0);
    if (!proof.winnable) {
        out.lines.push_back(Format("%-22s %-6s NO WIN   %s", f, k, proof.detail.c_str()));
        return out;
    }
    // The designer's checks: the stated par, and a budget that leaves room for it.
    std::vector<std::string> faults;
    out.design = ReadLevelDesign(*text);
    const int stated = out.design.par;
    out.proof.intendedPar = stated;
    if (!out.design.error.empty())
        faults.push_back(Format("%-22s DESIGN  %s", f, out.design.error.c_str()));
    // If the design could not be read, its own fault is already listed and a missing par is not
    // reported on top.
    if (stated == 0 && out.design.error.empty()) {
        faults.push_back(
            Format("%-22s PAR  the file states no par; the solver proves %s", f, par.c_str()));
    } else if (stated > 0) {
        // A proven par must match exactly. Otherwise any value from the lower bound to the plan's
        // length passes: with 9 and 12, a stated 10 is accepted, while 8 and 13 are faults.
        bool off = proof.verdict == search::Verdict::Proven
                       ? proof.planMoves != stated
                       : stated < proof.lowerBound || stated > proof.planMoves;
        if (off)
            faults.push_back(Format("%-22s PAR  the file states %d, the solver proves %s", f,
                                    stated, par.c_str()));
    }
    // The plan's length is a floor for the budget only when it is proven shortest. With a lower
    // bound of 9 and an unproven plan of 12, a budget of 10 passes, because a shorter win may
    // exist; with 12 proven it is a fault.
    if (out.limits.levelType == LevelType::MovesBased &&
        out.limits.maxMoves < std::max(proof.lowerBound, proof.verdict == search::Verdict::Proven
                                                             ? proof.planMoves
                                                             : 0))
        faults.push_back(Format("%-22s BUDGET  %d moves is below the par %s", f,
                                out.limits.maxMoves, par.c_str()));
    out.pace = kind->pace;
    // The modelled players, once the board's pace is known; their line and faults.
    auto players = [&] {
        // Captures by reference and so plays with the pace as it stands at the call. It may also
        // add to faults, so it has to run before they are copied to the output and before ok is
        // set.
        if (options.players <= 0 || !kind->player) return;
        const search::PlayerSettings settings = SettingsOf(*kind, options.player);
        out.games = PlayLevel(*kind, *text, settings, out.pace, options.players, options.jobs,
                              options.seed);
        out.players = search::Summarise(out.games, PlayerLimitsOf(out.limits));
        const search::PlayerStats& st = out.players;
        std::string lost;
        for (int e = 1; e < 5; ++e)
            if (st.ends[e] > 0)
                lost +=
                    Format("%s%s %d", lost.empty() ? "  lost: " : ", ",
                           search::PlayerEndName(static_cast<search::PlayerEnd>(e)), st.ends[e]);
        out.lines.push_back(Format(
            "%-22s %s players  won %s of %d  median %.0f moves %.0f s%s  band %s  for its "
            "middle: %s",
            f, ModelledPlayerName(options.player), out.WinRate().c_str(), st.games, st.medianMoves,
            st.medianSeconds, lost.c_str(), out.Band().c_str(), out.LimitForBand().c_str()));
        // The band is judged only for casual players and with at least kBandGames games. Smaller
        // runs and other players still get their line above, but no fault.
        if (st.games < kBandGames || options.player != ModelledPlayer::Casual) return;
        // The small tolerance absorbs floating-point error at the band's edges: 0.29 * 100 comes
        // out just under 29 and must still pass a band starting at 29. A missing band is reported
        // only if the design could be read.
        if (!out.design.hasBand) {
            if (out.design.error.empty())
                faults.push_back(Format("%-22s BAND  the file states no band of win rates", f));
        } else if (st.winRate * 100 < out.design.bandLow - 1e-9 ||
                   st.winRate * 100 > out.design.bandHigh + 1e-9) {
            faults.push_back(Format("%-22s BAND  casual players won %s, the file's band is %d-%d%%",
                                    f, out.WinRate().c_str(), out.design.bandLow,
                                    out.design.bandHigh));
        }
    };
    if (!options.play) {
        out.lines.push_back(Format("%-22s %-6s %-8s %s  %s", f, k, "PROVED", measured.c_str(),
                                   proof.detail.c_str()));
        // Without a bot run the modelled players use the kind's own pace.
        players();
        out.lines.insert(out.lines.end(), faults.begin(), faults.end());
        out.ok = faults.empty();
        return out;
    }
    LevelPlayground::Open(*text, "Level" + std::to_string(n));
    LevelPlayground::Outcome played;
    if (options.screenshot) {
        played = LevelPlayground::Play(engine, *kind, options.shotAt);
        options.screenshot();
        // The run goes on after the picture only if the level has not ended yet. The two parts are
        // then joined: their seconds and fault frames add up, and the message of the earlier fault
        // wins.
        if (!played.won && !played.failed && !played.gaveUp) {
            LevelPlayground::Outcome rest = LevelPlayground::Play(engine, *kind, options.seconds);
            rest.seconds += played.seconds;
            if (played.faultFrames > 0) rest.fault = played.fault;
            rest.faultFrames += played.faultFrames;
            played = rest;
        }
    } else {
        played = LevelPlayground::Play(engine, *kind, options.seconds);
    }
    out.played = true;
    out.bot = played;
    // What the win flow pays: the level's coin counter when it has one, else the holder's reward.
    if (auto* counter = ILevelCoinCounter::Current())
        out.coins = counter->GetLevelCoins();
    else
        out.coins = static_cast<float>(GetLevelFlow().levelCompleteReward);
    // Ten moves have nine gaps between them, so at least two moves are needed. With the first move
    // at 2 s, the last at 20 s and the end at 23 s, the pace becomes a lead of 2, 18 / 9 = 2 per
    // move and a tail of 3. Any other outcome keeps the kind's pace.
    if (played.won && played.moves >= 2) {
        out.pace.leadSeconds = played.firstMoveAt;
        out.pace.moveSeconds = (played.lastMoveAt - played.firstMoveAt) / (played.moves - 1);
        out.pace.tailSeconds = played.seconds - played.lastMoveAt;
    }
    const char* verdict = played.won      ? "WON"
                          : played.failed ? "LOST"
                          : played.gaveUp ? "STUCK"
                                          : "TIMEOUT";
    std::string summary = kind->playSummary ? kind->playSummary() : std::string();
    // Read only now, because the ratio for timed levels needs the bot's outcome stored above.
    const std::string slack = out.Slack();
    out.lines.push_back(Format("%-22s %-6s %-8s %s  bot %3d moves %6.1f s  %s  slack %s", f, k,
                               verdict, measured.c_str(), played.moves, played.seconds,
                               summary.c_str(), slack.c_str()));
    out.won = played.won;
    // Called after the pace was measured and before ok is decided, since a band fault must count.
    players();
    out.ok = played.won && faults.empty();
    out.lines.insert(out.lines.end(), faults.begin(), faults.end());
    const LevelLimits& limits = out.limits;
    // A win is not enough: the bot must also stay within the level's own limit. These last checks
    // come after ok was set and can only turn it to false.
    if (limits.levelType == LevelType::MovesBased && played.moves > limits.maxMoves) {
        out.lines.push_back(Format("%-22s TOO MANY MOVES  the bot needed %d of %d", f, played.moves,
                                   limits.maxMoves));
        out.ok = false;
    }
    if (limits.levelType == LevelType::TimeBased && played.seconds > limits.timeMinutes * 60) {
        out.lines.push_back(Format("%-22s TOO SLOW  the bot needed %.0f s of %.0f", f,
                                   played.seconds, limits.timeMinutes * 60));
        out.ok = false;
    }
    if (played.faultFrames > 0) {
        out.lines.push_back(
            Format("%-22s IN PLAY  %s (%d frames)", f, played.fault.c_str(), played.faultFrames));
        out.ok = false;
    }
    return out;
}

}  // namespace jam::game
