#pragma once
// One search for every board kind: a board kind supplies its rules on a compact state (the
// `Rules` concept below, documented in docs/levels.md) and gets an exact search that proves par
// and a fast best-effort search for a bot's replanning.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "game/solver/TranspositionTable.h"

namespace jam::game::search {

// A board kind's rules as the search sees them. A state is a fixed number of bytes
// (StateBytes(), the same for every state of one board), copied with memcpy and never holding
// a pointer; moves are small trivially copyable values.
template <class R>
concept Rules = requires(const R& r, const uint8_t* s, uint8_t* t, const typename R::Move& m,
                         std::vector<typename R::Move>& out) {
    requires std::is_trivially_copyable_v<typename R::Move>;
    { r.StateBytes() } -> std::convertible_to<size_t>;
    r.Start(t);       // writes the board as it starts
    r.Moves(s, out);  // appends every legal move (out is cleared by the caller)
    // Plays m on t in place; false when the move is illegal or loses the level.
    { r.Apply(t, m) } -> std::same_as<bool>;
    { r.Won(s) } -> std::same_as<bool>;
    // Never more than the moves still needed to win (admissible); 0 on a won board. The exact
    // search is fastest when it never drops by more than one per move (consistent).
    { r.LowerBound(s) } -> std::convertible_to<int>;
    // Equal for boards the rules cannot tell apart (symmetric shelves, seats...).
    { r.Hash(s) } -> std::same_as<uint64_t>;
    // How promising a board looks to the best-effort search; higher is better.
    { r.Score(s) } -> std::convertible_to<int>;
};

enum class Verdict {
    Proven,   // line is a shortest win: its length is the exact par
    Bounded,  // line wins; no win is shorter than lowerBound (the search hit its cap)
    NoWin,    // every reachable board was searched and none is won
    Unknown,  // the cap was hit before any win was found
};

const char* VerdictName(Verdict v);

// A well-mixed 64-bit value of x, for a rules' Hash (splitmix64's finaliser).
inline uint64_t MixBits(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// A line of moves mapped move by move (the rules' moves to a simulation's, say).
template <class Move, class F>
auto MapLine(const std::vector<Move>& line, F&& f) {
    std::vector<decltype(f(std::declval<const Move&>()))> out;
    out.reserve(line.size());
    for (const Move& m : line) out.push_back(f(m));
    return out;
}

// Processor time of the calling thread, in seconds: what a search costs, however busy the
// machine is.
double ProcessorSeconds();

struct Limits {
    size_t maxBytes = 24u << 20;  // the search's own tables (nodes, hash table, open list)
    int64_t maxStates = 800'000;  // boards generated
    // Stop at the first winning line found: it shows a win exists, not that it is shortest.
    bool firstWin = false;
};

template <class Move>
struct Proof {
    Verdict verdict = Verdict::Unknown;
    std::vector<Move> line;  // a shortest win (Proven) or the best known win (Bounded)
    int lowerBound = 0;      // no winning line is shorter (equals line.size() when Proven)
    int64_t states = 0;      // boards generated
    size_t peakBytes = 0;    // the search's own tables at their largest
};

struct BeamLimits {
    int width = 16;              // boards kept after each move
    int64_t maxStates = 400000;  // boards generated before it gives up
};

template <class Move>
struct Plan {
    bool found = false;
    std::vector<Move> line;
    int64_t states = 0;
};

namespace detail {

// Nodes live in fixed-size chunks so growing never copies (and never doubles the peak).
template <class T>
class ChunkedArena {
public:
    static constexpr size_t kChunk = 1 << 15;
    uint32_t Push(const T& v) {
        if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<T[]>(kChunk));
        chunks_.back()[size_ % kChunk] = v;
        return static_cast<uint32_t>(size_++);
    }
    T& operator[](uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
    const T& operator[](uint32_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    size_t size() const { return size_; }
    size_t bytes() const { return chunks_.size() * kChunk * sizeof(T); }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    size_t size_ = 0;
};

template <class Move>
struct Node {
    uint32_t parent;
    uint16_t g;
    Move move;
};

template <class Move>
std::vector<Move> LineTo(const ChunkedArena<Node<Move>>& nodes, uint32_t i) {
    std::vector<Move> line;
    for (; nodes[i].parent != TranspositionTable::kNone; i = nodes[i].parent)
        line.push_back(nodes[i].move);
    std::reverse(line.begin(), line.end());
    return line;
}

}  // namespace detail

// Best effort: a beam search that keeps the width best-scored boards after every move and
// never keeps a board twice. Fast and usually short, but it may miss a win. Only kept boards
// are remembered, so its memory is width x moves, whatever it generates.
template <Rules R>
Plan<typename R::Move> SolveFast(const R& rules, const BeamLimits& limits = {}) {
    using Move = typename R::Move;
    Plan<Move> out;
    const size_t bytes = rules.StateBytes();
    std::vector<uint8_t> start(bytes);
    rules.Start(start.data());
    if (rules.Won(start.data())) {
        out.found = true;
        return out;
    }
    detail::ChunkedArena<detail::Node<Move>> nodes;
    nodes.Push({TranspositionTable::kNone, 0, Move{}});
    TranspositionTable kept(64u << 20), layerSeen(64u << 20);
    kept.Insert(rules.Hash(start.data()), 0);
    struct Candidate {
        uint32_t parent;
        Move move;
        int score;
        uint64_t hash;
    };
    std::vector<uint8_t> layer = start, next, child(bytes);
    std::vector<uint32_t> layerNodes{0};
    std::vector<Candidate> candidates;
    std::vector<Move> moves;
    std::vector<uint32_t> order;
    const size_t width = static_cast<size_t>(std::max(1, limits.width));
    while (!layerNodes.empty() && out.states < limits.maxStates) {
        next.clear();
        candidates.clear();
        layerSeen.Clear();
        for (size_t k = 0; k < layerNodes.size(); ++k) {
            const uint8_t* s = layer.data() + k * bytes;
            moves.clear();
            rules.Moves(s, moves);
            for (const Move& m : moves) {
                std::memcpy(child.data(), s, bytes);
                if (!rules.Apply(child.data(), m)) continue;
                ++out.states;
                if (rules.Won(child.data())) {
                    out.found = true;
                    out.line = detail::LineTo(nodes, layerNodes[k]);
                    out.line.push_back(m);
                    return out;
                }
                uint64_t h = rules.Hash(child.data());
                if (kept.Find(h) != TranspositionTable::kNone ||
                    layerSeen.Find(h) != TranspositionTable::kNone)
                    continue;
                if (!layerSeen.Insert(h, 0)) return out;  // out of memory: give up honestly
                next.insert(next.end(), child.begin(), child.end());
                candidates.push_back({layerNodes[k], m, rules.Score(child.data()), h});
            }
        }
        order.resize(candidates.size());
        for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        const size_t keep = std::min(order.size(), width);
        // Ties keep generation order, so a plan is the same on every machine.
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return candidates[a].score > candidates[b].score;
        });
        layer.resize(keep * bytes);
        layerNodes.resize(keep);
        for (size_t i = 0; i < keep; ++i) {
            const Candidate& c = candidates[order[i]];
            std::memcpy(layer.data() + i * bytes, next.data() + order[i] * bytes, bytes);
            layerNodes[i] = nodes.Push({c.parent, 0, c.move});
            if (!kept.Insert(c.hash, layerNodes[i])) return out;
        }
    }
    return out;
}

// Exact: A* on the rules' lower bound, with a transposition table over symmetric boards. A
// known winning line (from SolveFast) bounds the search from above, so only boards that could
// still beat it are kept. Open boards are not stored: each is rebuilt from the start by
// replaying its line when it is expanded, which keeps a node at a dozen bytes.
template <Rules R>
Proof<typename R::Move> SolveExact(const R& rules, const Limits& limits = {},
                                   const std::vector<typename R::Move>* knownWin = nullptr) {
    using Move = typename R::Move;
    using Node = detail::Node<Move>;
    Proof<Move> out;
    const size_t bytes = rules.StateBytes();
    std::vector<uint8_t> start(bytes), state(bytes), child(bytes);
    rules.Start(start.data());
    if (rules.Won(start.data())) {
        out.verdict = Verdict::Proven;
        return out;
    }
    int best = std::numeric_limits<int>::max();  // length of the shortest win known
    if (knownWin && !knownWin->empty()) {
        // Trust a given line only after playing it.
        std::memcpy(state.data(), start.data(), bytes);
        bool ok = true;
        for (const Move& m : *knownWin) ok = ok && rules.Apply(state.data(), m);
        if (ok && rules.Won(state.data())) {
            best = static_cast<int>(knownWin->size());
            out.line = *knownWin;
        }
    }
    detail::ChunkedArena<Node> nodes;
    TranspositionTable table(limits.maxBytes / 2);
    // Open boards by f = g + lower bound; within one f the newest first, so the search dives.
    std::vector<std::vector<uint32_t>> open;
    size_t openBytes = 0, openEntries = 0;
    auto bytesNow = [&] { return nodes.bytes() + table.bytes() + openBytes; };
    auto push = [&](uint32_t id, int f) {
        if (open.size() <= static_cast<size_t>(f)) open.resize(f + 1);
        auto& b = open[f];
        if (b.size() == b.capacity()) openBytes += std::max<size_t>(b.capacity(), 16) * 4;
        b.push_back(id);
        ++openEntries;
    };
    int h0 = rules.LowerBound(start.data());
    uint32_t root = nodes.Push({TranspositionTable::kNone, 0, Move{}});
    table.Insert(rules.Hash(start.data()), root);
    push(root, h0);
    std::vector<Move> moves, path;
    uint32_t bestNode = TranspositionTable::kNone;
    bool capped = false;
    int f = h0;
    for (; f < static_cast<int>(open.size()) && f < best; ++f) {
        while (!open[f].empty() && f < best) {
            uint32_t id = open[f].back();
            open[f].pop_back();
            --openEntries;
            const int g = nodes[id].g;
            // Rebuild the board by replaying its line.
            path.clear();
            for (uint32_t i = id; nodes[i].parent != TranspositionTable::kNone; i = nodes[i].parent)
                path.push_back(nodes[i].move);
            std::memcpy(state.data(), start.data(), bytes);
            for (size_t i = path.size(); i-- > 0;) rules.Apply(state.data(), path[i]);
            // A board reached again more cheaply was pushed anew; this entry is stale.
            if (table.Find(rules.Hash(state.data())) != id) continue;
            moves.clear();
            rules.Moves(state.data(), moves);
            for (const Move& m : moves) {
                std::memcpy(child.data(), state.data(), bytes);
                if (!rules.Apply(child.data(), m)) continue;
                ++out.states;
                const int cg = g + 1;
                if (rules.Won(child.data())) {
                    if (cg < best) {
                        best = cg;
                        bestNode = nodes.Push({id, static_cast<uint16_t>(cg), m});
                    }
                    if (limits.firstWin) {
                        capped = true;
                        break;
                    }
                    continue;
                }
                // A board already reached as cheaply is skipped before its bound is worked out.
                uint64_t h = rules.Hash(child.data());
                uint32_t seen = table.Find(h);
                if (seen != TranspositionTable::kNone && nodes[seen].g <= cg) continue;
                const int cf = cg + rules.LowerBound(child.data());
                if (cf >= best) continue;  // cannot beat the shortest win known
                if (bytesNow() + sizeof(Node) * detail::ChunkedArena<Node>::kChunk >
                        limits.maxBytes ||
                    out.states >= limits.maxStates) {
                    capped = true;
                    break;
                }
                uint32_t cid = nodes.Push({id, static_cast<uint16_t>(cg), m});
                if (!table.Insert(h, cid)) {
                    capped = true;
                    break;
                }
                push(cid, std::max(cf, f));
            }
            out.peakBytes = std::max(out.peakBytes, bytesNow());
            if (capped) break;
        }
        if (capped) break;
    }
    out.peakBytes = std::max(out.peakBytes, bytesNow());
    if (bestNode != TranspositionTable::kNone) out.line = detail::LineTo(nodes, bestNode);
    if (!capped) {
        // Every board that could beat `best` was expanded.
        out.verdict = best == std::numeric_limits<int>::max() ? Verdict::NoWin : Verdict::Proven;
        out.lowerBound = out.verdict == Verdict::Proven ? best : 0;
        return out;
    }
    // Every board with f below the one being expanded is done, so no win is shorter than f.
    out.lowerBound = std::min(f, best);
    out.verdict = out.line.empty()                                      ? Verdict::Unknown
                  : out.lowerBound >= static_cast<int>(out.line.size()) ? Verdict::Proven
                                                                        : Verdict::Bounded;
    return out;
}

}  // namespace jam::game::search
