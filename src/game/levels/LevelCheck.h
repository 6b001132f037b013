#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace jam::game {

struct LevelCheckOptions {
    double seconds = 900;  // game time the bot may take
    // When set, called once after shotAt seconds of play (to take a screenshot).
    std::function<void()> screenshot;
    double shotAt = 6;
};

struct LevelCheckResult {
    bool ok = false;
    std::string kind;  // empty when the file names no known kind
    bool won = false;
    // What the checker prints for the file, one line each ("levels/level_4.json WON ...").
    std::vector<std::string> lines;
};

// Proves one level file: it must load by its kind, the kind's solver must find a winning line,
// and the kind's bot must win it in the real game, headless, through pointer input, within the
// file's limits. The file is read from the engine's assets; the engine should be fresh.
LevelCheckResult CheckLevelFile(jam::Engine& engine, int n, const LevelCheckOptions& options = {});

}  // namespace jam::game
