/*
 * Deals a pool of goods back over a board as plain lists of kinds. Shuffled makes a fresh order
 * from the vehicles' turns and AsBefore rebuilds an earlier one; either result goes to With, which
 * lays it on a copy of the board, and TryWinnable hands that copy to the solver. The depths, the
 * open flags and the stacks share one container index that runs on from shelf to shelf, so they
 * must be built in the same order.
 */
#include "game/goods/GoodsDeal.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/goods/GoodsSolver.h"

namespace jam::game::goods {

namespace {

// Box-Muller: two uniform draws make one normal value. The floor under u1 keeps the logarithm
// finite, which bounds the result to about 5.7 either way.
float Normal(jam::Rng& rng) {
    const float u1 = std::max(1e-7f, rng.Value());
    const float u2 = rng.Value();
    return std::sqrt(-2.f * std::log(u1)) * std::cos(6.2831853f * u2);
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Goods left over go one by one to the shallowest stack that is dealt.
void PutShallowest(std::vector<std::vector<int>>& stacks, const std::vector<int>& depths,
                   const std::vector<int>& rest) {
    for (int id : rest) {
        // The size itself stands for "none found yet". Sizes are compared afresh for each good, so
        // the rest spreads out; on a tie the lower index wins.
        size_t at = stacks.size();
        for (size_t i = 0; i < stacks.size() && i < depths.size(); ++i)
            if (depths[i] > 0 && (at == stacks.size() || stacks[i].size() < stacks[at].size()))
                at = i;
        // With no container dealt there is nowhere to put the rest, and it is dropped.
        if (at == stacks.size()) return;
        stacks[at].push_back(id);
    }
}

}  // namespace

// The order of goods does not count, as it is only a pool to draw from; depths and open are
// compared place by place.
bool GoodsDeal::operator==(const GoodsDeal& o) const {
    return depths == o.depths && open == o.open && Sorted(goods) == Sorted(o.goods) &&
           board.Key() == o.board.Key();
}

std::vector<std::vector<int>> GoodsDeal::Shuffled(float spread, jam::Rng& rng) const {
    // Each good gets the turn of the vehicle that will take it: the vehicles from the one at the
    // pick point on, each wanting its free seats less what already waits for it.
    std::vector<int> pool = goods, waiting = board.waiting;
    std::vector<std::pair<float, int>> keyed;
    for (int v = std::max(0, board.vehicle); v < static_cast<int>(board.vehicles.size()); ++v) {
        const auto& vehicle = board.vehicles[v];
        // With 3 seats, 1 taken and 1 good of its kind waiting, the vehicle at the pick point asks
        // the pool for 1 good.
        int need = vehicle.seats - (v == board.vehicle ? board.seatsTaken : 0);
        for (auto it = waiting.begin(); need > 0 && it != waiting.end();)
            if (*it == vehicle.id) {
                // Taken out, so that a later vehicle of the same kind does not count this good
                // again.
                it = waiting.erase(it);
                --need;
            } else {
                ++it;
            }
        for (auto it = pool.begin(); need > 0 && it != pool.end();)
            if (*it == vehicle.id) {
                // Spread 0 keeps strictly to the vehicles' turns. With spread 1, a good of vehicle
                // 2 that draws -1.5 gets 0.5 and sorts ahead of an unstrayed good of vehicle 1.
                keyed.emplace_back(static_cast<float>(v) + spread * Normal(rng), *it);
                it = pool.erase(it);
                --need;
            } else {
                ++it;
            }
    }
    // Goods no vehicle asks for go last.
    for (int id : pool) keyed.emplace_back(1e9f + rng.Value(), id);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::vector<int>> stacks(depths.size());
    const int deepest = depths.empty() ? 0 : *std::max_element(depths.begin(), depths.end());
    size_t g = 0;
    std::vector<size_t> here;
    for (int layer = 0; layer < deepest && g < keyed.size(); ++layer) {
        here.clear();
        for (size_t c = 0; c < depths.size(); ++c)
            if (depths[c] > layer) here.push_back(c);
        for (size_t i = here.size(); i > 1; --i)
            std::swap(here[i - 1], here[rng.Range(0, static_cast<int>(i))]);
        for (size_t c : here)
            if (g < keyed.size()) stacks[c].push_back(keyed[g++].second);
    }
    std::vector<int> rest;
    for (; g < keyed.size(); ++g) rest.push_back(keyed[g].second);
    PutShallowest(stacks, depths, rest);
    return stacks;
}

std::vector<std::vector<int>> GoodsDeal::AsBefore(
    const std::vector<std::vector<int>>& before) const {
    std::vector<int> pool = goods;
    std::vector<std::vector<int>> stacks(depths.size());
    for (size_t c = 0; c < depths.size() && c < before.size(); ++c) {
        if (depths[c] <= 0) continue;
        for (int id : before[c])
            if (auto it = std::find(pool.begin(), pool.end(), id); it != pool.end()) {
                // Each match uses up one good of the pool: {5, 5, 7} before, with {5, 7} to deal,
                // gives back {5, 7}.
                stacks[c].push_back(id);
                pool.erase(it);
            }
    }
    PutShallowest(stacks, depths, pool);
    return stacks;
}

GoodsSim GoodsDeal::With(const std::vector<std::vector<int>>& stacks) const {
    GoodsSim s = board;
    size_t c = 0;
    for (auto& shelf : s.shelves) {
        for (auto& container : shelf) {
            if (c < stacks.size() && !stacks[c].empty()) {
                // Dealt behind what the container holds; a container dealt shows a front
                // unless it is dealt open.
                container.stack.insert(container.stack.end(), stacks[c].begin(), stacks[c].end());
                // The open flag only matters for a container with no front yet; a front already
                // showing stays.
                container.front = container.front || !(c < open.size() && open[c]);
                s.goodsOnShelves += static_cast<int>(stacks[c].size());
            }
            ++c;
        }
        // A shelf left with no front brings its layer forward.
        if (std::none_of(shelf.begin(), shelf.end(), [](auto& k) { return k.front; }))
            for (auto& container : shelf) container.front = !container.stack.empty();
    }
    for (int i = 0; i < static_cast<int>(s.shelves.size()); ++i) s.RemoveRowIfSame(i);
    return s;
}

std::optional<std::vector<std::vector<int>>> GoodsDeal::TryWinnable(float spread, int64_t maxStates,
                                                                    jam::Rng& rng) const {
    auto stacks = Shuffled(spread, rng);
    // No result means no win was found within maxStates, not that there is none. The draws have
    // moved rng on, so another call tries another order.
    if (!WinKnown(With(stacks), maxStates)) return std::nullopt;
    return stacks;
}

}  // namespace jam::game::goods
