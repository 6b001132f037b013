#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/grid/GridSim.h"
#include "game/solver/Search.h"

namespace jam::game::grid {

// GridSim's boarding rules on a compact state, for the search core (game/solver/Search.h):
// three bytes a seat (its first node's row and index, its taken nodes) and two for how many
// passengers have boarded. Seats of one colour and width are interchangeable: the hash sorts
// them away.
//
// The floor's shape is worked out once (each node's neighbours, the entrance's), and a board is
// played in work space sized when the rules are made, so playing, scoring and bounding a board
// allocate nothing. The work space makes one GridRules object usable by one thread at a time.
class GridRules {
public:
    struct Move {
        uint8_t seat = 0;
        int8_t i = 0, j = 0;  // the seat's new first node
    };

    explicit GridRules(const GridSim& board);

    size_t StateBytes() const { return seats_ * 3 + 2; }
    void Start(uint8_t* s) const;
    void Moves(const uint8_t* s, std::vector<Move>& out) const;
    bool Apply(uint8_t* s, const Move& m) const;
    bool Won(const uint8_t* s) const { return Boarded(s) >= static_cast<int>(line_.size()); }
    // At least one move for each free seat node that no passenger can reach, as long as the
    // seats that could open them are all different (GridRules.cpp).
    int LowerBound(const uint8_t* s) const;
    uint64_t Hash(const uint8_t* s) const;
    // Passengers seated, then free seat nodes a passenger can reach now.
    int Score(const uint8_t* s) const;

    // Passengers still in line.
    int Waiting(const uint8_t* s) const { return static_cast<int>(line_.size()) - Boarded(s); }
    GridSim::Move ToSim(const GridSim& board, const Move& m) const;

private:
    static constexpr int kNone = -1, kEntrance = -2;
    // One of a cell's eight neighbours: the node (or kNone), and for a diagonal step the two
    // cells it passes between (a node, kEntrance or kNone), both of which must be free.
    struct Step {
        int to = kNone, sideA = kNone, sideB = kNone;
    };

    int Boarded(const uint8_t* s) const { return s[seats_ * 3] | (s[seats_ * 3 + 1] << 8); }
    int NodeAt(int i, int j) const;
    int SeatRow(const uint8_t* s, size_t k) const { return s[k * 3] - 64; }
    int SeatNode(const uint8_t* s, size_t k) const { return s[k * 3 + 1] - 64; }
    // Fills owner_ (which seat covers each node) and reach_ (free floor a passenger walks to
    // from the entrance) for s, unless they already hold s.
    void Prepare(const uint8_t* s) const;
    bool OpenNode(int n) const { return n >= 0 && owner_[n] < 0 && reach_[n]; }
    bool SeatNodeOpen(int node) const;
    bool Fits(int seat, int width, int node) const;
    void Board(uint8_t* s) const;

    size_t seats_ = 0;
    int nodes_ = 0;
    std::vector<int> rows_, offset_;
    std::vector<int> rowOf_, colOf_;
    std::vector<Step> steps_;     // [cell * 8 + d]: cells are the nodes, then the entrance
    std::vector<int> approach_;   // [node * 3 + a]: (i - 1, j), (i + 1, j), (i, j + 1) or kNone
    std::vector<uint8_t> width_;  // per seat
    std::vector<uint8_t> colour_;
    std::vector<int> group_;  // seats of one colour and width share a group
    // The whole line as it was read, head first: those already seated first, so the boarded
    // count indexes it. leftOf_[b * 16 + c]: passengers of colour c from b on.
    std::vector<uint8_t> line_;
    std::vector<uint16_t> leftOf_;
    std::vector<uint8_t> start_;

    // Work space, for the board last prepared (cached_).
    mutable std::vector<uint8_t> cached_;
    mutable bool cacheValid_ = false;
    mutable std::vector<int16_t> owner_;
    mutable std::vector<uint8_t> reach_;
    mutable std::vector<int> queue_, piece_, seen_, from_;
    mutable std::vector<uint64_t> touching_, needs_;
    mutable int stamp_ = 0;
};

struct GridProof {
    search::Verdict verdict = search::Verdict::Unknown;
    std::vector<GridSim::Move> line;  // the shortest win (proven) or the shortest one known
    int lowerBound = 0;
    int64_t states = 0;
    size_t peakBytes = 0;
    double seconds = 0;

    bool won() const { return !line.empty() || verdict == search::Verdict::Proven; }
};

// The exact search's limits for grid boards: a grid board is small (a few dozen bytes) and
// its rules quick, so it may generate more boards than the core's default.
search::Limits GridProofLimits();

// A short winning line for the bot and the level maker: the core's beam search on the grid's
// rules (by default 400 boards kept after each move, at most 300,000 generated); none when it
// finds none.
std::optional<std::vector<GridSim::Move>> PlanGrid(const GridSim& board,
                                                   const search::BeamLimits& limits = {400,
                                                                                       300000});

// Proves a grid board: the fast search finds a line, then the exact search shows no shorter
// line exists, finds the shortest, or stops at its limits with a proven lower bound.
GridProof ProveGrid(const GridSim& board, const search::Limits& limits = GridProofLimits());

}  // namespace jam::game::grid
