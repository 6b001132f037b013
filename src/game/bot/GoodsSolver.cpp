#include "game/bot/GoodsSolver.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace GoodsSolver {

int Score(const GoodsSim& s) {
    int score = s.vehicle * 1000 + s.seatsTaken * 60 - static_cast<int>(s.waiting.size()) * 90 - s.goodsOnShelves * 4;
    int current = s.won() ? -1 : s.vehicles[s.vehicle].id;
    int next = s.vehicle + 1 < static_cast<int>(s.vehicles.size()) ? s.vehicles[s.vehicle + 1].id : -1;
    for (auto& shelf : s.shelves) {
        std::map<int, int> fronts;
        int empty = 0;
        for (auto& c : shelf) {
            if (c.front)
                ++fronts[c.stack.front()];
            else
                ++empty;
        }
        for (auto& [id, n] : fronts) {
            if (n < 2) continue;
            // A shelf one good short of a row is worth keeping.
            int bonus = n + empty >= static_cast<int>(shelf.size()) ? 25 : 8;
            if (id == current) bonus *= 3;
            else if (id == next) bonus *= 2;
            score += bonus;
        }
        if (empty == static_cast<int>(shelf.size())) score += 6;
    }
    return score;
}

namespace {

struct Search {
    int budget = 0;
    int nodes = 0;
    std::unordered_set<std::string> seen;
    std::vector<GoodsSim::Move> line;

    bool Run(const GoodsSim& s) {
        if (s.won()) return true;
        if (++nodes > budget) return false;
        struct Option {
            GoodsSim next;
            GoodsSim::Move move;
            int score;
        };
        std::vector<Option> options;
        for (const auto& m : s.Moves()) {
            GoodsSim n = s;
            if (!n.Apply(m) || n.failed) continue;
            if (!seen.insert(n.Key()).second) continue;
            options.push_back({std::move(n), m, 0});
        }
        for (auto& o : options) o.score = Score(o.next);
        std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.score > b.score; });
        for (auto& o : options) {
            line.push_back(o.move);
            if (Run(o.next)) return true;
            line.pop_back();
            if (nodes > budget) return false;
        }
        return false;
    }
};

}  // namespace

Result Solve(const GoodsSim& start, int nodeBudget) {
    Search search;
    search.budget = nodeBudget;
    search.seen.insert(start.Key());
    Result r;
    if (search.Run(start)) r.moves = search.line;
    r.nodes = search.nodes;
    return r;
}

}  // namespace GoodsSolver
