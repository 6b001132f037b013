#include "game/levels/LevelCheck.h"

#include <cstdarg>
#include <cstdio>

#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayground.h"
#include "platform/core/Resources.h"

namespace jam::game {
namespace {

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

}  // namespace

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
    if (kind) {
        out.kind = kind->name;
        error = kind->check(*text);
    }
    if (!kind || !error.empty()) {
        out.lines.push_back(Format("%-22s REFUSED  %s", f, error.c_str()));
        return out;
    }
    const char* k = kind->name.c_str();
    LevelProof proof = kind->prove(*text);
    if (!proof.winnable) {
        out.lines.push_back(Format("%-22s %-6s NO WIN   %s", f, k, proof.detail.c_str()));
        return out;
    }
    LevelPlayground::Open(*text, "Level" + std::to_string(n));
    LevelPlayground::Outcome played;
    if (options.screenshot) {
        played = LevelPlayground::Play(engine, *kind, options.shotAt);
        options.screenshot();
        if (played.won || played.failed || played.gaveUp) {
            out.won = played.won;
            out.ok = played.won;
            out.lines.push_back(Format("%-22s %-6s %s within the first %.0f s", f, k,
                                       played.won ? "WON" : "ENDED", options.shotAt));
            return out;
        }
        LevelPlayground::Outcome rest = LevelPlayground::Play(engine, *kind, options.seconds);
        rest.seconds += played.seconds;
        played = rest;
    } else {
        played = LevelPlayground::Play(engine, *kind, options.seconds);
    }
    const char* verdict = played.won      ? "WON"
                          : played.failed ? "LOST"
                          : played.gaveUp ? "STUCK"
                                          : "TIMEOUT";
    std::string summary = kind->playSummary ? kind->playSummary() : std::string();
    out.lines.push_back(Format("%-22s %-6s %-8s %s  plan %3d moves  bot %3d moves  %6.1f s  %s", f,
                               k, verdict, proof.detail.c_str(), proof.planMoves, played.moves,
                               played.seconds, summary.c_str()));
    out.won = played.won;
    out.ok = played.won;
    LevelLimits limits = kind->limits(*text);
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
    return out;
}

}  // namespace jam::game
