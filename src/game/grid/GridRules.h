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
class GridRules {
public:
    struct Move {
        uint8_t seat = 0;
        int8_t i = 0, j = 0;  // the seat's new first node
    };

    explicit GridRules(const GridSim& board);

    size_t StateBytes() const { return seats_ * 3 + 2; }
    void Start(uint8_t* s) const { Encode(start_, s); }
    void Moves(const uint8_t* s, std::vector<Move>& out) const;
    bool Apply(uint8_t* s, const Move& m) const;
    bool Won(const uint8_t* s) const { return Boarded(s) >= static_cast<int>(line_.size()); }
    // At least one move for each free seat node that no passenger can reach, as long as the
    // seats that could open them are all different (GridRules.cpp).
    int LowerBound(const uint8_t* s) const;
    uint64_t Hash(const uint8_t* s) const;
    int Score(const uint8_t* s) const;

    GridSim::Move ToSim(const GridSim& board, const Move& m) const;

private:
    static int Boarded(const uint8_t* s, size_t at) { return s[at] | (s[at + 1] << 8); }
    int Boarded(const uint8_t* s) const { return Boarded(s, seats_ * 3); }
    void Decode(const uint8_t* s) const;
    void Encode(const GridSim& sim, uint8_t* s) const;

    size_t seats_ = 0;
    GridSim start_;
    std::vector<game::queue::ObjectColor> line_;  // the whole line as it was read, head first
    std::vector<int> group_;                      // seats of one colour and width share a group
    mutable GridSim scratch_;
    // LowerBound's work space.
    mutable std::vector<int> lbOffset_, lbOwner_, lbPiece_, lbQueue_;
    mutable std::vector<uint64_t> lbTouching_, lbNeeds_;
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

// Proves a grid board: GridSolver's beam finds a line, then the exact search shows no shorter
// line exists, finds the shortest, or stops at its limits with a proven lower bound.
GridProof ProveGrid(const GridSim& board, const search::Limits& limits = {});

}  // namespace jam::game::grid
