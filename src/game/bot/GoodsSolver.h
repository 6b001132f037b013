#pragma once
#include <optional>
#include <vector>

#include "game/bot/GoodsSim.h"

// Finds a short winning line of moves: a beam search that keeps, after each move, the
// beamWidth most promising boards (goods seated, waiting area clear, pairs made, hidden layers
// opened) and never looks at a board twice. Gives up after nodeBudget boards.
namespace GoodsSolver {

struct Result {
    std::optional<std::vector<GoodsSim::Move>> moves;
    int nodes = 0;
};

Result Solve(const GoodsSim& start, int nodeBudget = 400000, int beamWidth = 120);
// How good a board looks to the search; higher is better.
int Score(const GoodsSim& s);

}  // namespace GoodsSolver
