#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/goods/GoodsLevel.h"

namespace jam::game::goods {

// The goods-sort rules on plain data, played as a patient player sees them: every move is made
// once the board has come to rest. The bot plans with it and the level checker uses it to find
// a winning line before proving it in the real game.
struct GoodsSim {
    struct Container {
        std::vector<int> stack;  // front first
        bool front = false;      // a good stands in front (the slot is taken)
    };
    struct Move {
        int fromShelf = 0, fromContainer = 0, toShelf = 0, toContainer = 0;
        // A release over the good's own full shelf: it goes back, and a row of equals goes.
        bool back = false;
        bool operator==(const Move&) const = default;
    };

    std::vector<std::vector<Container>> shelves;
    std::vector<game::goods::GoodsLevel::Vehicle> vehicles;
    int vehicle = 0;     // index of the vehicle at the pick point
    int seatsTaken = 0;  // of that vehicle
    std::vector<int> waiting;
    int waitingCapacity = 0;
    int goodsOnShelves = 0;
    bool failed = false;

    static GoodsSim FromLevel(const game::goods::GoodsLevel& level);

    bool won() const { return vehicle >= static_cast<int>(vehicles.size()); }
    std::vector<Move> Moves() const;
    // Plays one move; false if it is not a legal move now. Rows of equals that come forward
    // (a new layer, the goods behind a removed row) go by themselves. A move that leaves the
    // waiting area full once the next vehicles have taken what waits for them sets failed.
    bool Apply(const Move& m);
    // The front goods of these containers (shelf, container) leave for the vehicles, as the
    // hammer takes them: each container's next good comes forward, a shelf whose fronts have
    // all gone brings its next layer forward, the goods are seated or wait, and a row of equals
    // that came forward goes too. Sets failed as a move would.
    void TakeFronts(const std::vector<std::pair<int, int>>& fronts);
    // Goods already off the shelves, on their way to a seat or a waiting slot, arrive.
    void Arrive(const std::vector<int>& ids);
    // A row of equals standing in front of this shelf goes: a good landed on it, or a deal put
    // the row there.
    void RemoveRowIfSame(int shelf);
    std::string Key() const;

private:
    bool RowSame(int shelf) const;
    void RemoveRow(int shelf);
    void Seat(int id);
    void Advance();
};

}  // namespace jam::game::goods
