#pragma once
#include <optional>
#include <vector>

#include "game/bot/GoodsSim.h"

// Finds a winning line of moves: a depth-first search that tries the most promising move first
// (seat goods, keep the waiting area clear, make pairs, open hidden layers) and never visits a
// board twice. Gives up after nodeBudget boards.
namespace GoodsSolver {

struct Result {
    std::optional<std::vector<GoodsSim::Move>> moves;
    int nodes = 0;
};

Result Solve(const GoodsSim& start, int nodeBudget = 200000);
// How good a board looks to the search; higher is better.
int Score(const GoodsSim& s);

}  // namespace GoodsSolver
