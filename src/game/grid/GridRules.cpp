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

// Every free seat node must take a passenger in the end (a colour has as many as it has
// passengers still in line), so each one that no passenger can reach now must be opened by a
// move: of its own seat, of a seat on one of its approach nodes, or of a seat next to the
// closed-off floor an approach node lies in. While none of those seats moves, no other seat
// can get into that floor or change its edges, so the node stays closed. Nodes whose sets of
// such seats are disjoint need a move each: the bound is a greedy pick of disjoint sets (any
// disjoint pick is a bound), at least one on a board at rest that is not won.
int GridRules::LowerBound(const uint8_t* s) const {
    if (Won(s)) return 0;
    if (seats_ > 64) return 1;
    Decode(s);
    const GridSim& b = scratch_;
    const int rowCount = static_cast<int>(b.rows.size());
    std::vector<int>& offset = lbOffset_;
    offset.assign(rowCount + 1, 0);
    for (int r = 0; r < rowCount; ++r) offset[r + 1] = offset[r] + b.rows[r];
    const int nodes = offset[rowCount];
    std::vector<int>& owner = lbOwner_;
    owner.assign(nodes, -1);
    for (size_t k = 0; k < seats_; ++k)
        for (int w = 0; w < b.seats[k].width; ++w)
            if (b.HasNode(b.seats[k].at.i + w, b.seats[k].at.j))
                owner[offset[b.seats[k].at.i + w] + b.seats[k].at.j] = static_cast<int>(k);
    const std::vector<uint8_t> reach = b.Reachable();
    // Closed-off floor: free nodes no passenger reaches, in eight-way connected pieces (a piece
    // at least as large as the floor a passenger could walk once it opens), each with the seats
    // that touch it.
    std::vector<int>& piece = lbPiece_;
    std::vector<uint64_t>& touching = lbTouching_;
    std::vector<int>& queue = lbQueue_;
    piece.assign(nodes, -1);
    touching.clear();
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < b.rows[i]; ++j) {
            const int at = offset[i] + j;
            if (owner[at] >= 0 || reach[at] || piece[at] >= 0) continue;
            const int id = static_cast<int>(touching.size());
            touching.push_back(0);
            queue.assign(1, at);
            piece[at] = id;
            for (size_t q = 0; q < queue.size(); ++q) {
                int qi = 0;
                while (offset[qi + 1] <= queue[q]) ++qi;
                const int qj = queue[q] - offset[qi];
                for (int di = -1; di <= 1; ++di)
                    for (int dj = -1; dj <= 1; ++dj) {
                        const int ni = qi + di, nj = qj + dj;
                        if ((!di && !dj) || !b.HasNode(ni, nj)) continue;
                        const int n = offset[ni] + nj;
                        if (owner[n] >= 0) {
                            touching[id] |= uint64_t{1} << owner[n];
                        } else if (!reach[n] && piece[n] < 0) {
                            piece[n] = id;
                            queue.push_back(n);
                        }
                    }
            }
        }
    // Free seat nodes and passengers per colour: a colour with as many of both must fill all.
    int freeOf[16] = {}, waitingOf[16] = {};
    for (size_t k = 0; k < seats_; ++k)
        for (int w = 0; w < b.seats[k].width; ++w)
            if (!(b.seats[k].occupied & (1 << w)))
                ++freeOf[static_cast<int>(b.seats[k].color) & 15];
    for (ObjectColor c : b.line) ++waitingOf[static_cast<int>(c) & 15];
    std::vector<uint64_t>& needs = lbNeeds_;
    needs.clear();
    for (size_t k = 0; k < seats_; ++k) {
        const GridSim::Seat& seat = b.seats[k];
        const int c = static_cast<int>(seat.color) & 15;
        if (freeOf[c] != waitingOf[c]) continue;
        for (int w = 0; w < seat.width; ++w) {
            if (seat.occupied & (1 << w)) continue;
            const int i = seat.at.i + w, j = seat.at.j;
            uint64_t fixers = uint64_t{1} << k;
            bool open = false;
            for (NodeIndex a : {NodeIndex{i - 1, j}, NodeIndex{i + 1, j}, NodeIndex{i, j + 1}}) {
                if (!b.HasNode(a.i, a.j)) continue;
                const int n = offset[a.i] + a.j;
                if (owner[n] >= 0)
                    fixers |= uint64_t{1} << owner[n];
                else if (reach[n])
                    open = true;
                else
                    fixers |= touching[piece[n]];
            }
            if (!open) needs.push_back(fixers);
        }
    }
    std::sort(needs.begin(), needs.end(), [](uint64_t x, uint64_t y) {
        return __builtin_popcountll(x) < __builtin_popcountll(y);
    });
    uint64_t used = 0;
    int moves = 0;
    for (uint64_t n : needs)
        if (!(n & used)) used |= n, ++moves;
    return std::max(moves, 1);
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
