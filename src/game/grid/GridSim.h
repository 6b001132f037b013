#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/grid/GridLevel.h"

namespace jam::game::grid {

// The boarding rules on plain data, as a patient player sees them: every move is made once the
// board has come to rest. A state is the seats (where each stands, which of its nodes are
// taken) and the line; a move slides one seat to a free place its footprint can reach; after
// it, passengers board while the head can: the head takes the first free seat of its colour,
// row by row, that has an approach node ((i − 1, j), (i + 1, j) or (i, j + 1)) reachable from
// the entrance over free floor (eight ways, never cutting a corner). The bot plans with it and
// the level checker proves a level winnable with it.
struct GridSim {
    struct Seat {
        game::board::ObjectColor color = game::board::ObjectColor::Blue;
        int width = 1;
        NodeIndex at;
        uint8_t occupied = 0;  // bit k: the seat's k-th node is taken
    };
    struct Move {
        int seat = 0;
        NodeIndex to;
        // The first-node places the seat passes through, ending at `to`.
        std::vector<NodeIndex> route;
        bool operator==(const Move& o) const { return seat == o.seat && to == o.to; }
    };

    std::vector<int> rows;
    NodeIndex entrance;
    std::vector<Seat> seats;
    std::vector<game::board::ObjectColor> line;  // head first

    // The level's start, with the passengers who board before any move already seated.
    static GridSim FromLevel(const GridLevel& level);

    bool won() const { return line.empty(); }
    int seated() const;
    std::vector<Move> Moves() const;
    // Slides the seat and lets the line board; false (nothing changed) for an illegal move.
    bool Apply(const Move& m);
    // Lets the head board while it can; the number of passengers seated.
    int Board();
    std::string Key() const;

    bool HasNode(int i, int j) const {
        return i >= 0 && i < static_cast<int>(rows.size()) && j >= 0 && j < rows[i];
    }
    // Which seat covers the node, or −1.
    int SeatAt(int i, int j) const;
    // Free floor reachable from the entrance, one flag per node, row-major.
    std::vector<uint8_t> Reachable() const;

private:
    int Offset(int i) const;
    bool Fits(int seat, NodeIndex at) const;
};

}  // namespace jam::game::grid
