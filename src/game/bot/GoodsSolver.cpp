/*
 * Searches for a sequence of moves that wins the goods board. Solve works in layers, one move
 * deeper each time: it tries the moves of each board in the layer on a copy, drops failed and
 * already seen boards, and returns at the first win. Otherwise Score ranks the new boards and the
 * best beamWidth of them form the next layer.
 */
#include "game/bot/GoodsSolver.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace GoodsSolver {

int Score(const GoodsSim& s) {
    // Vehicle 1 with 2 seats taken, 1 good waiting and 30 on shelves gives 1000 + 120 - 90 - 120 =
    // 910.
    int score = s.vehicle * 1000 + s.seatsTaken * 60 - static_cast<int>(s.waiting.size()) * 90 -
                s.goodsOnShelves * 4;
    int current = s.won() ? -1 : s.vehicles[s.vehicle].id;
    int next =
        s.vehicle + 1 < static_cast<int>(s.vehicles.size()) ? s.vehicles[s.vehicle + 1].id : -1;
    for (auto& shelf : s.shelves) {
        std::map<int, int> fronts;
        int empty = 0;
        for (auto& c : shelf) {
            if (c.front)
                ++fronts[c.stack.front()];
            else
                ++empty;
        }
        // On a shelf of three, two equal fronts and a gap give 2 + 1 >= 3, so 25, or 75 for the
        // current vehicle's id; with another good in the gap, 8 or 24.
        for (auto& [id, n] : fronts) {
            if (n < 2) continue;
            // A shelf one good short of a row is worth keeping.
            int bonus = n + empty >= static_cast<int>(shelf.size()) ? 25 : 8;
            if (id == current)
                bonus *= 3;
            else if (id == next)
                bonus *= 2;
            score += bonus;
        }
        if (empty == static_cast<int>(shelf.size())) score += 6;
    }
    return score;
}

Result Solve(const GoodsSim& start, int nodeBudget, int beamWidth) {
    struct Node {
        GoodsSim sim;
        // An index, since growing the vector can move the nodes and would break pointers.
        int parent;
        GoodsSim::Move move;
        int score;
    };
    Result r;
    std::vector<Node> nodes;  // every kept board, so a line is read back through the parents
    nodes.push_back({start, -1, {}, Score(start)});
    std::unordered_set<std::string> seen{start.Key()};
    std::vector<int> layer{0};
    auto lineTo = [&](int i) {
        std::vector<GoodsSim::Move> line;
        for (; nodes[i].parent >= 0; i = nodes[i].parent) line.push_back(nodes[i].move);
        std::reverse(line.begin(), line.end());
        return line;
    };
    if (start.won()) {
        // An empty line means no move is needed; an unset one means none was found.
        r.moves = std::vector<GoodsSim::Move>{};
        return r;
    }
    while (!layer.empty() && r.nodes < nodeBudget) {
        std::vector<int> next;
        for (int i : layer) {
            for (const auto& m : nodes[i].sim.Moves()) {
                GoodsSim n = nodes[i].sim;
                if (!n.Apply(m) || n.failed) continue;
                // Repeats cost no budget. Boards later cut from the beam stay in seen, so they are
                // not tried again.
                if (!seen.insert(n.Key()).second) continue;
                ++r.nodes;
                int score = Score(n);
                bool won = n.won();
                nodes.push_back({std::move(n), i, m, score});
                if (won) {
                    r.moves = lineTo(static_cast<int>(nodes.size()) - 1);
                    return r;
                }
                next.push_back(static_cast<int>(nodes.size()) - 1);
            }
        }
        std::stable_sort(next.begin(), next.end(),
                         [&](int a, int b) { return nodes[a].score > nodes[b].score; });
        if (static_cast<int>(next.size()) > beamWidth) next.resize(beamWidth);
        layer = std::move(next);
    }
    return r;
}

}  // namespace GoodsSolver
