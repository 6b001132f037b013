#include "game/grid/GridRules.h"

#include <algorithm>
#include <cstring>

using jam::game::board::ObjectColor;

namespace jam::game::grid {
namespace {

// A cell's eight neighbours, and which of them a seat slides to (down a row, up, along, back:
// the order GridSim tries them in).
constexpr int kDi[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int kDj[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kSlide[4] = {6, 1, 4, 3};
constexpr int kUp = 6;  // (i + 1, j): the next node of a seat's footprint

// Set bits, without a library call on processors the build does not assume a count for.
inline int Bits(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

}  // namespace

GridRules::GridRules(const GridSim& board) : seats_(board.seats.size()), rows_(board.rows) {
    offset_.assign(rows_.size() + 1, 0);
    for (size_t r = 0; r < rows_.size(); ++r) offset_[r + 1] = offset_[r] + rows_[r];
    nodes_ = offset_.back();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        for (int j = 0; j < rows_[i]; ++j) rowOf_.push_back(i), colOf_.push_back(j);
    // Cells are the nodes and, last, the entrance square.
    steps_.resize(static_cast<size_t>(nodes_ + 1) * 8);
    auto cell = [&](int i, int j) {
        if (i == board.entrance.i && j == board.entrance.j) return kEntrance;
        return NodeAt(i, j);
    };
    for (int c = 0; c <= nodes_; ++c) {
        const int i = c < nodes_ ? rowOf_[c] : board.entrance.i;
        const int j = c < nodes_ ? colOf_[c] : board.entrance.j;
        for (int d = 0; d < 8; ++d) {
            Step& st = steps_[static_cast<size_t>(c) * 8 + d];
            st.to = NodeAt(i + kDi[d], j + kDj[d]);
            if (kDi[d] && kDj[d]) st.sideA = cell(i + kDi[d], j), st.sideB = cell(i, j + kDj[d]);
        }
    }
    for (int n = 0; n < nodes_; ++n) {
        approach_.push_back(NodeAt(rowOf_[n] - 1, colOf_[n]));
        approach_.push_back(NodeAt(rowOf_[n] + 1, colOf_[n]));
        approach_.push_back(NodeAt(rowOf_[n], colOf_[n] + 1));
    }
    for (size_t k = 0; k < seats_; ++k) {
        const GridSim::Seat& seat = board.seats[k];
        width_.push_back(static_cast<uint8_t>(seat.width));
        colour_.push_back(static_cast<uint8_t>(static_cast<int>(seat.color) & 15));
        int g = static_cast<int>(k);
        for (size_t o = 0; o < k; ++o)
            if (board.seats[o].color == seat.color && board.seats[o].width == seat.width) {
                g = group_[o];
                break;
            }
        group_.push_back(g);
    }
    line_.assign(static_cast<size_t>(board.seated()), static_cast<uint8_t>(ObjectColor::Black));
    for (ObjectColor c : board.line)
        line_.push_back(static_cast<uint8_t>(static_cast<int>(c) & 15));
    leftOf_.assign((line_.size() + 1) * 16, 0);
    for (size_t b = line_.size(); b-- > 0;) {
        std::copy_n(&leftOf_[(b + 1) * 16], 16, &leftOf_[b * 16]);
        ++leftOf_[b * 16 + line_[b]];
    }
    start_.resize(StateBytes());
    for (size_t k = 0; k < seats_; ++k) {
        start_[k * 3] = static_cast<uint8_t>(board.seats[k].at.i + 64);
        start_[k * 3 + 1] = static_cast<uint8_t>(board.seats[k].at.j + 64);
        start_[k * 3 + 2] = board.seats[k].occupied;
    }
    const int boarded = board.seated();
    start_[seats_ * 3] = static_cast<uint8_t>(boarded & 0xff);
    start_[seats_ * 3 + 1] = static_cast<uint8_t>(boarded >> 8);
    cached_.resize(seats_ * 2);
    owner_.resize(nodes_);
    reach_.resize(nodes_);
    queue_.resize(nodes_ + 1);
    piece_.resize(nodes_);
    seen_.assign(nodes_, 0);
    touching_.reserve(nodes_);
    needs_.reserve(nodes_);
}

int GridRules::NodeAt(int i, int j) const {
    if (i < 0 || i >= static_cast<int>(rows_.size()) || j < 0 || j >= rows_[i]) return kNone;
    return offset_[i] + j;
}

void GridRules::Start(uint8_t* s) const {
    std::memcpy(s, start_.data(), start_.size());
}

void GridRules::Prepare(const uint8_t* s) const {
    bool same = cacheValid_;
    for (size_t k = 0; k < seats_ && same; ++k)
        same = cached_[k * 2] == s[k * 3] && cached_[k * 2 + 1] == s[k * 3 + 1];
    if (same) return;
    for (size_t k = 0; k < seats_; ++k)
        cached_[k * 2] = s[k * 3], cached_[k * 2 + 1] = s[k * 3 + 1];
    cacheValid_ = true;
    std::fill(owner_.begin(), owner_.end(), int16_t{-1});
    for (size_t k = 0; k < seats_; ++k) {
        int n = NodeAt(SeatRow(s, k), SeatNode(s, k));
        for (int w = 0; w < width_[k] && n >= 0; ++w, n = steps_[n * 8 + kUp].to)
            owner_[n] = static_cast<int16_t>(k);
    }
    // Free floor from the entrance, eight ways, a diagonal only where both sides are free (the
    // walkable area never cuts a corner).
    std::fill(reach_.begin(), reach_.end(), uint8_t{0});
    auto free = [&](int c) { return c == kEntrance || (c >= 0 && owner_[c] < 0); };
    size_t head = 0, tail = 0;
    queue_[tail++] = nodes_;
    while (head < tail) {
        const int c = queue_[head++];
        for (int d = 0; d < 8; ++d) {
            const Step& st = steps_[static_cast<size_t>(c) * 8 + d];
            if (st.to < 0 || owner_[st.to] >= 0 || reach_[st.to]) continue;
            if (kDi[d] && kDj[d] && (!free(st.sideA) || !free(st.sideB))) continue;
            reach_[st.to] = 1;
            queue_[tail++] = st.to;
        }
    }
}

bool GridRules::SeatNodeOpen(int node) const {
    const int* a = &approach_[static_cast<size_t>(node) * 3];
    return OpenNode(a[0]) || OpenNode(a[1]) || OpenNode(a[2]);
}

bool GridRules::Fits(int seat, int width, int node) const {
    for (int w = 0; w < width; ++w, node = steps_[node * 8 + kUp].to) {
        if (node < 0) return false;
        if (owner_[node] >= 0 && owner_[node] != seat) return false;
    }
    return true;
}

// The head takes the first free seat node of its colour, row by row, with an approach node a
// passenger reaches, while there is one. Seats stand still meanwhile, so the floor a passenger
// reaches is the same for the whole line.
void GridRules::Board(uint8_t* s) const {
    int b = Boarded(s);
    const int total = static_cast<int>(line_.size());
    if (b >= total) return;
    int* open = queue_.data();  // free seat nodes a passenger reaches, in row order
    int count = 0;
    for (int n = 0; n < nodes_; ++n) {
        const int k = owner_[n];
        if (k < 0 || (s[k * 3 + 2] >> (rowOf_[n] - SeatRow(s, k))) & 1) continue;
        if (SeatNodeOpen(n)) open[count++] = n;
    }
    int next[16] = {};
    while (b < total) {
        const int c = line_[b];
        int& at = next[c];
        while (at < count && colour_[owner_[open[at]]] != c) ++at;
        if (at == count) break;
        const int n = open[at++];
        const int k = owner_[n];
        s[k * 3 + 2] |= static_cast<uint8_t>(1 << (rowOf_[n] - SeatRow(s, k)));
        ++b;
    }
    s[seats_ * 3] = static_cast<uint8_t>(b & 0xff);
    s[seats_ * 3 + 1] = static_cast<uint8_t>(b >> 8);
}

void GridRules::Moves(const uint8_t* s, std::vector<Move>& out) const {
    Prepare(s);
    for (size_t k = 0; k < seats_; ++k) {
        // Every place the footprint reaches by sliding one node at a time through free ones.
        const int home = NodeAt(SeatRow(s, k), SeatNode(s, k));
        if (home < 0) continue;
        ++stamp_;
        size_t head = 0, tail = 0;
        queue_[tail++] = home;
        seen_[home] = stamp_;
        while (head < tail) {
            const int c = queue_[head++];
            for (int d : kSlide) {
                const int to = steps_[static_cast<size_t>(c) * 8 + d].to;
                if (to < 0 || seen_[to] == stamp_ || !Fits(static_cast<int>(k), width_[k], to))
                    continue;
                seen_[to] = stamp_;
                queue_[tail++] = to;
            }
        }
        for (size_t p = 1; p < tail; ++p)
            out.push_back({static_cast<uint8_t>(k), static_cast<int8_t>(rowOf_[queue_[p]]),
                           static_cast<int8_t>(colOf_[queue_[p]])});
    }
}

bool GridRules::Apply(uint8_t* s, const Move& m) const {
    if (m.seat >= seats_) return false;
    const int to = NodeAt(m.i, m.j);
    if (to < 0 || (m.i == SeatRow(s, m.seat) && m.j == SeatNode(s, m.seat))) return false;
    Prepare(s);
    if (!Fits(m.seat, width_[m.seat], to)) return false;
    s[m.seat * 3] = static_cast<uint8_t>(m.i + 64);
    s[m.seat * 3 + 1] = static_cast<uint8_t>(m.j + 64);
    Prepare(s);
    Board(s);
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
    Prepare(s);
    // Closed-off floor: free nodes no passenger reaches, in eight-way connected pieces (a piece
    // at least as large as the floor a passenger could walk once it opens), each with the seats
    // that touch it. A piece is only walked when a closed seat node needs it.
    std::fill(piece_.begin(), piece_.end(), -1);
    touching_.clear();
    auto touching = [&](int start) {
        if (piece_[start] >= 0) return touching_[piece_[start]];
        const int id = static_cast<int>(touching_.size());
        uint64_t seats = 0;
        size_t head = 0, tail = 0;
        queue_[tail++] = start;
        piece_[start] = id;
        while (head < tail) {
            const int c = queue_[head++];
            for (int d = 0; d < 8; ++d) {
                const int n = steps_[static_cast<size_t>(c) * 8 + d].to;
                if (n < 0) continue;
                if (owner_[n] >= 0) {
                    seats |= uint64_t{1} << owner_[n];
                } else if (!reach_[n] && piece_[n] < 0) {
                    piece_[n] = id;
                    queue_[tail++] = n;
                }
            }
        }
        touching_.push_back(seats);
        return seats;
    };
    // Free seat nodes and passengers per colour: a colour with as many of both must fill all.
    int freeOf[16] = {};
    for (size_t k = 0; k < seats_; ++k) freeOf[colour_[k]] += width_[k] - Bits(s[k * 3 + 2]);
    const uint16_t* waitingOf = &leftOf_[static_cast<size_t>(Boarded(s)) * 16];
    needs_.clear();
    for (size_t k = 0; k < seats_; ++k) {
        if (freeOf[colour_[k]] != waitingOf[colour_[k]]) continue;
        int node = NodeAt(SeatRow(s, k), SeatNode(s, k));
        for (int w = 0; w < width_[k] && node >= 0; ++w, node = steps_[node * 8 + kUp].to) {
            if ((s[k * 3 + 2] >> w) & 1) continue;
            uint64_t fixers = uint64_t{1} << k;
            bool open = false;
            for (int a = 0; a < 3; ++a) {
                const int n = approach_[static_cast<size_t>(node) * 3 + a];
                if (n < 0) continue;
                if (owner_[n] >= 0)
                    fixers |= uint64_t{1} << owner_[n];
                else if (reach_[n])
                    open = true;
                else
                    fixers |= touching(n);
            }
            if (!open) needs_.push_back(fixers);
        }
    }
    std::sort(needs_.begin(), needs_.end(),
              [](uint64_t x, uint64_t y) { return Bits(x) < Bits(y); });
    uint64_t used = 0;
    int moves = 0;
    for (uint64_t n : needs_)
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
    Prepare(s);
    int seated = 0, open = 0;
    for (size_t k = 0; k < seats_; ++k) {
        seated += Bits(s[k * 3 + 2]);
        int node = NodeAt(SeatRow(s, k), SeatNode(s, k));
        for (int w = 0; w < width_[k] && node >= 0; ++w, node = steps_[node * 8 + kUp].to)
            if (!((s[k * 3 + 2] >> w) & 1) && SeatNodeOpen(node)) ++open;
    }
    return seated * 100 + open;
}

GridSim::Move GridRules::ToSim(const GridSim& board, const Move& m) const {
    for (GridSim::Move& candidate : board.Moves())
        if (candidate.seat == m.seat && candidate.to == NodeIndex{m.i, m.j}) return candidate;
    GridSim::Move bare;
    bare.seat = m.seat;
    bare.to = {m.i, m.j};
    return bare;
}

search::Limits GridProofLimits() {
    search::Limits l;
    l.maxStates = 8'000'000;
    return l;
}

namespace {
// The core's moves as moves of the plain board, each with its route.
std::vector<GridSim::Move> ToSimLine(const GridRules& rules, const GridSim& board,
                                     const std::vector<GridRules::Move>& line) {
    std::vector<GridSim::Move> out;
    GridSim at = board;
    for (auto& m : line) {
        GridSim::Move move = rules.ToSim(at, m);
        at.Apply(move);
        out.push_back(std::move(move));
    }
    return out;
}
}  // namespace

std::optional<std::vector<GridSim::Move>> PlanGrid(const GridSim& board,
                                                   const search::BeamLimits& limits) {
    GridRules rules(board);
    auto plan = search::SolveFast(rules, limits);
    if (!plan.found) return std::nullopt;
    return ToSimLine(rules, board, plan.line);
}

GridProof ProveGrid(const GridSim& board, const search::Limits& limits) {
    const double t0 = search::ProcessorSeconds();
    GridProof out;
    GridRules rules(board);
    search::BeamLimits beam;
    beam.width = 400;
    beam.maxStates = 300000;
    auto fast = search::SolveFast(rules, beam);
    auto exact = search::SolveExact(rules, limits, fast.found ? &fast.line : nullptr);
    out.verdict = exact.verdict;
    out.lowerBound = exact.lowerBound;
    // Replay the proven line on the plain board to give each move its route.
    out.line = ToSimLine(rules, board, exact.line);
    out.states = fast.states + exact.states;
    out.peakBytes = exact.peakBytes;
    out.seconds = search::ProcessorSeconds() - t0;
    return out;
}

}  // namespace jam::game::grid
