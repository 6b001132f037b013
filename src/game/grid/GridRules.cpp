#include "game/grid/GridRules.h"

#include <algorithm>
#include <chrono>
#include <cstring>

using jam::game::queue::ObjectColor;

namespace jam::game::grid {

GridRules::GridRules(const GridSim& board) : seats_(board.seats.size()), start_(board) {
    // The line as a whole: those already seated first, so boarded counts index it.
    line_.assign(static_cast<size_t>(board.seated()), ObjectColor::Black);
    line_.insert(line_.end(), board.line.begin(), board.line.end());
    for (size_t k = 0; k < board.seats.size(); ++k) {
        int g = static_cast<int>(k);
        for (size_t o = 0; o < k; ++o)
            if (board.seats[o].color == board.seats[k].color &&
                board.seats[o].width == board.seats[k].width) {
                g = group_[o];
                break;
            }
        group_.push_back(g);
    }
    scratch_ = board;
}

void GridRules::Encode(const GridSim& sim, uint8_t* s) const {
    for (size_t k = 0; k < seats_; ++k) {
        s[k * 3] = static_cast<uint8_t>(sim.seats[k].at.i + 64);
        s[k * 3 + 1] = static_cast<uint8_t>(sim.seats[k].at.j + 64);
        s[k * 3 + 2] = sim.seats[k].occupied;
    }
    const int boarded = static_cast<int>(line_.size() - sim.line.size());
    s[seats_ * 3] = static_cast<uint8_t>(boarded & 0xff);
    s[seats_ * 3 + 1] = static_cast<uint8_t>(boarded >> 8);
}

void GridRules::Decode(const uint8_t* s) const {
    for (size_t k = 0; k < seats_; ++k) {
        scratch_.seats[k].at = {s[k * 3] - 64, s[k * 3 + 1] - 64};
        scratch_.seats[k].occupied = s[k * 3 + 2];
    }
    scratch_.line.assign(line_.begin() + Boarded(s), line_.end());
}

void GridRules::Moves(const uint8_t* s, std::vector<Move>& out) const {
    Decode(s);
    for (const GridSim::Move& m : scratch_.Moves())
        out.push_back({static_cast<uint8_t>(m.seat), static_cast<int8_t>(m.to.i),
                       static_cast<int8_t>(m.to.j)});
}

bool GridRules::Apply(uint8_t* s, const Move& m) const {
    Decode(s);
    GridSim::Move move;
    move.seat = m.seat;
    move.to = {m.i, m.j};
    if (!scratch_.Apply(move)) return false;
    Encode(scratch_, s);
    return true;
}

uint64_t GridRules::Hash(const uint8_t* s) const {
    // Each seat as (group, place, taken), sorted, so equal seats swapped hash alike.
    uint64_t keys[256];
    const size_t n = std::min<size_t>(seats_, 256);
    for (size_t k = 0; k < n; ++k)
        keys[k] = (static_cast<uint64_t>(group_[k]) << 24) | (uint64_t{s[k * 3]} << 16) |
                  (uint64_t{s[k * 3 + 1]} << 8) | s[k * 3 + 2];
    std::sort(keys, keys + n);
    uint64_t h = 0x9e3779b97f4a7c15ull ^ static_cast<uint64_t>(Boarded(s));
    for (size_t k = 0; k < n; ++k) {
        h ^= keys[k] + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    return h ^ (h >> 33);
}

int GridRules::Score(const uint8_t* s) const {
    Decode(s);
    return scratch_.seated() * 100 + scratch_.OpenSeatNodes();
}

GridSim::Move GridRules::ToSim(const GridSim& board, const Move& m) const {
    for (GridSim::Move& candidate : board.Moves())
        if (candidate.seat == m.seat && candidate.to == NodeIndex{m.i, m.j}) return candidate;
    GridSim::Move bare;
    bare.seat = m.seat;
    bare.to = {m.i, m.j};
    return bare;
}

GridProof ProveGrid(const GridSim& board, const search::Limits& limits) {
    const auto t0 = std::chrono::steady_clock::now();
    GridProof out;
    GridRules rules(board);
    auto fast = GridSolver::Solve(board);
    std::vector<GridRules::Move> known;
    if (fast.moves)
        for (auto& m : *fast.moves)
            known.push_back({static_cast<uint8_t>(m.seat), static_cast<int8_t>(m.to.i),
                             static_cast<int8_t>(m.to.j)});
    auto exact = search::SolveExact(rules, limits, fast.moves ? &known : nullptr);
    out.verdict = exact.verdict;
    out.lowerBound = exact.lowerBound;
    // Replay the proven line on the plain board to give each move its route.
    GridSim at = board;
    for (auto& m : exact.line) {
        GridSim::Move move = rules.ToSim(at, m);
        at.Apply(move);
        out.line.push_back(std::move(move));
    }
    out.states = fast.boards + exact.states;
    out.peakBytes = exact.peakBytes;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return out;
}

}  // namespace jam::game::grid
