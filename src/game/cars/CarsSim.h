#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/cars/CarsLevel.h"

namespace jam::game::cars {

// The spline-car rules on plain data, as a patient player sees them: a car leaves when its
// footprint, swept along its own axis ahead or behind, reaches a road entry before any car,
// cone or wall; every move is made once the board has come to rest. On queue levels the state
// also holds the vehicle at the pick point, its taken seats and the waiting area.
struct CarsSim {
    struct Move {
        int car = 0;
        bool forward = true;
        bool operator==(const Move&) const = default;
    };

    // The board the state plays on, shared by every state copied from this one.
    const CarsLevel& level() const { return *board_; }
    std::vector<uint8_t> parked;  // per car of the level: still in the lot
    int vehicle = 0;              // index of the vehicle at the pick point
    int seatsTaken = 0;           // of that vehicle
    std::vector<game::board::ObjectColor> waiting;
    int waitingCapacity = 0;
    bool failed = false;  // the waiting area ran full

    static CarsSim FromLevel(const CarsLevel& level);

    bool queue() const { return level().kind == CarsLevel::Kind::Queue; }
    bool won() const;
    int parkedCount() const;
    // Whether the car can drive out that way now.
    bool Free(int car, bool forward) const;
    // One move per free car (forward when both ways are free).
    std::vector<Move> Moves() const;
    // Plays one move; false if it is not legal now.
    bool Apply(const Move& m);
    std::string Key() const;
    // Takes a car off the lot without playing it (it already left in the game).
    void Remove(int car);

private:
    void Seat(game::board::ObjectColor c);
    void Advance();
    int At(CarsLevel::Cell c) const;  // car index, -2 a cone, -3 a wall, -4 a road entry, -1 free
    std::shared_ptr<const CarsLevel> board_;
    std::vector<int> grid_;  // lot cells -> car index, -2 cone, -1 free
};

}  // namespace jam::game::cars
