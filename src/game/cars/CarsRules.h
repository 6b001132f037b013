#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/cars/CarsSim.h"
#include "game/solver/Search.h"

namespace jam::game::cars {

// CarsSim's rules on a compact state, for the search core (game/solver/Search.h): one bit per
// car of the level (still parked), then on queue levels the vehicle at the pick point, its
// taken seats and how many cars of each colour wait. Cars never move except to leave, so which
// cars stand in a car's lane, ahead and behind, is worked out once: a car is free one way when
// that lane reaches a road entry before a cone or a wall and every car in it has left.
//
// Every move takes one car off the lot and every winning line takes them all, so the cars still
// parked are an exact lower bound on a board that can be won: the exact search dives straight
// to a win, and it has to search every board only to show that none wins.
class CarsRules {
public:
    struct Move {
        uint8_t car = 0;
        uint8_t forward = 1;
    };

    explicit CarsRules(const CarsSim& board);

    // False when the board cannot be encoded (more than 255 cars or vehicles).
    bool ok() const { return ok_; }

    size_t StateBytes() const { return bytes_; }
    void Start(uint8_t* s) const;
    void Moves(const uint8_t* s, std::vector<Move>& out) const;
    bool Apply(uint8_t* s, const Move& m) const;
    bool Won(const uint8_t* s) const;
    int LowerBound(const uint8_t* s) const { return Parked(s); }
    uint64_t Hash(const uint8_t* s) const;
    int Score(const uint8_t* s) const;

    CarsSim::Move ToSim(const Move& m) const { return {m.car, m.forward != 0}; }

    int Cars() const { return cars_; }
    bool IsParked(const uint8_t* s, int car) const { return (s[car >> 3] >> (car & 7)) & 1; }

private:
    static constexpr int kColours = 13;  // ObjectColor's values

    int Parked(const uint8_t* s) const;
    bool Free(const uint8_t* s, int car, bool forward) const;

    bool ok_ = true;
    bool queue_ = false;
    int cars_ = 0;
    size_t tail_ = 0;  // offset of the vehicle, its seats and the waiting counts
    size_t bytes_ = 0;
    int waitingCapacity_ = 0;
    // Per car and way (2 * car + back): whether the lane reaches a road entry, and the cars in
    // it, listed from laneFirst_[i] to laneFirst_[i + 1].
    std::vector<uint8_t> reaches_;
    std::vector<int> laneFirst_;
    std::vector<uint8_t> laneCars_;
    std::vector<uint8_t> colour_;  // per car
    std::vector<uint8_t> vehicleColour_, vehicleSeats_;
    std::vector<uint8_t> start_;
};

struct CarsProof {
    search::Verdict verdict = search::Verdict::Unknown;
    std::vector<CarsSim::Move> line;  // a winning line (all of them are equally long)
    int lowerBound = 0;
    int64_t states = 0;
    size_t peakBytes = 0;
    double seconds = 0;  // processor time of the search

    bool won() const { return verdict == search::Verdict::Proven; }
};

// Proves a car or queue board with the exact search: a winning line (its length, the number of
// cars, is the exact par), no win, or nothing found within the limits.
CarsProof ProveCars(const CarsSim& board, const search::Limits& limits = {});

// The bot's plan from a board at rest: the fast search first, the exact one when the beam
// misses (a queue board whose waiting area leaves little room).
std::optional<std::vector<CarsSim::Move>> PlanCars(const CarsSim& board,
                                                   const search::Limits& limits = {});

}  // namespace jam::game::cars
