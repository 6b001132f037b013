#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayers.h"
#include "game/levels/LevelPlayground.h"
#include "platform/core/Engine.h"

namespace jam::game {

// Games a level's modelled players must play before its win rate is held to the file's band.
inline constexpr int kBandGames = 200;

struct LevelCheckOptions {
    double seconds = 900;  // game time the bot may take
    // When set, called once after shotAt seconds of play (to take a screenshot).
    std::function<void()> screenshot;
    double shotAt = 6;
    bool play = true;  // false: only load and prove, the bot does not play
    // Games of the kind's modelled player (none: 0), on jobs threads (0: one per core), from
    // seed; at kBandGames or more the win rate must lie in the file's band.
    int players = 0;
    int jobs = 0;
    uint64_t seed = 1;
    ModelledPlayer player = ModelledPlayer::Casual;
};

struct LevelCheckResult {
    bool ok = false;
    std::string kind;  // empty when the file names no known kind
    bool won = false;
    // What the checker prints for the file, one line each ("levels/level_4.json WON ...").
    std::vector<std::string> lines;

    // The measurements behind those lines, for the designer's report.
    LevelProof proof;
    LevelLimits limits;
    long solvePeakKiB = 0;  // the process's peak memory while the solver ran (Linux)
    bool played = false;
    LevelPlayground::Outcome bot;
    float coins = 0;  // what the win pays: the level's coin counter, else the holder's reward
    LevelDesign design;
    search::PlayerPace pace;  // the board's, from the bot's play (or the kind's figures)
    std::vector<search::PlayerGame> games;  // the modelled players', each played to its end
    search::PlayerStats players;            // those games under the file's limits

    bool exact() const { return proof.verdict == search::Verdict::Proven; }
    // "12" when proven, "10-12" when bounded, "<=12" when only a line is known, "-" for none.
    std::string Par() const;
    // Moves budget minus par on a moves level, countdown over the bot's time on a countdown
    // level, "-" otherwise.
    std::string Slack() const;
    std::string Limit() const;
    // "72% (65-78)" or "-" when no modelled player played.
    std::string WinRate() const;
    // The file's band ("70-90%"), or "-".
    std::string Band() const;
    // The limit of the file's kind under which the modelled players would win the middle of
    // its band ("31 moves", "145 s", rounded up to a second), "-" with no band or on a level with
    // no limit, "none" when too few games are won at all.
    std::string LimitForBand() const;
};

// A par as levelcheck writes it: "12" when proven, "10-12" when no win is shorter than 10 and
// one of 12 moves is known, "<=12" when only a line is known.
std::string LevelCheckParText(search::Verdict verdict, int lowerBound, int moves);

// A win rate as levelcheck writes it: "72% (65-78)", or "-" with no games.
std::string WinRateText(const search::PlayerStats& st);

// Proves one level file: it must load by its kind, the kind's solver must find a winning line,
// and the kind's bot must win it in the real game, headless, through pointer input, within the
// file's limits. The file is read from the engine's assets; the engine should be fresh.
LevelCheckResult CheckLevelFile(jam::Engine& engine, int n, const LevelCheckOptions& options = {});

}  // namespace jam::game
