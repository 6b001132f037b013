/*
 * Plays the rules on a plain copy of the board. FromLevel fills a grid with cars and cones; Free
 * walks that grid from one end of a car to see whether it can leave. Apply takes the car off and,
 * on queue levels, passes its colour to Seat, which fills the vehicle or the waiting area and
 * calls Advance when the vehicle is full. The parked flags and the grid must agree, so cars are
 * taken off through Remove.
 */
#include "game/cars/CarsSim.h"

#include <algorithm>

using jam::game::board::ObjectColor;

namespace jam::game::cars {

CarsSim CarsSim::FromLevel(const CarsLevel& level) {
    CarsSim s;
    s.board_ = std::make_shared<const CarsLevel>(level);
    s.parked.assign(level.cars.size(), 1);
    s.grid_.assign(static_cast<size_t>(level.columns) * level.rows, -1);
    // Cones go in first, so a car on the same cell replaces the cone, as in CarsRules.
    for (auto& o : level.obstacles)
        if (level.InLot(o)) s.grid_[o.z * level.columns + o.x] = -2;
    for (size_t i = 0; i < level.cars.size(); ++i)
        for (auto c : level.cars[i].Cells())
            if (level.InLot(c)) s.grid_[c.z * level.columns + c.x] = static_cast<int>(i);
    s.waitingCapacity = level.waitingSlots;
    return s;
}

int CarsSim::At(CarsLevel::Cell c) const {
    if (level().InLot(c)) return grid_[c.z * level().columns + c.x];
    if (level().OnRing(c)) return level().EntryRoadAt(c) >= 0 ? -4 : -3;
    return -3;
}

bool CarsSim::Free(int car, bool forward) const {
    if (car < 0 || car >= static_cast<int>(level().cars.size()) || !parked[car]) return false;
    const auto& c = level().cars[car];
    auto cells = c.Cells();
    CarsLevel::Cell d = CarsLevel::StepOf(c.heading);
    if (!forward) d = {-d.x, -d.z};
    // Starting from the leading end keeps the walk off the car's own cells, which would otherwise
    // read as a blocking car.
    CarsLevel::Cell p = forward ? cells.back() : cells.front();
    for (int k = 0; k < 2 * CarsLevelLimits::kMaxLot + 4; ++k) {
        p = {p.x + d.x, p.z + d.z};
        int what = At(p);
        if (what == -1) continue;
        return what == -4;
    }
    return false;
}

bool CarsSim::won() const {
    if (!queue()) return parkedCount() == 0;
    return vehicle >= static_cast<int>(level().vehicles.size());
}

int CarsSim::parkedCount() const {
    // Counts entries equal to 1, so parked must hold nothing but 0 and 1.
    return static_cast<int>(std::count(parked.begin(), parked.end(), 1));
}

std::vector<CarsSim::Move> CarsSim::Moves() const {
    std::vector<Move> out;
    if (failed) return out;
    for (int i = 0; i < static_cast<int>(level().cars.size()); ++i) {
        if (Free(i, true))
            out.push_back({i, true});
        else if (Free(i, false))
            out.push_back({i, false});
    }
    return out;
}

void CarsSim::Advance() {
    // The full vehicle leaves; the next one arrives and takes the waiting cars of its colour.
    ++vehicle;
    seatsTaken = 0;
    while (vehicle < static_cast<int>(level().vehicles.size())) {
        const auto& v = level().vehicles[vehicle];
        // erase returns the next element, so the iterator moves on by itself only when a car is
        // kept. The pass stops once the seats are full, leaving the later cars in order.
        for (auto it = waiting.begin(); it != waiting.end() && seatsTaken < v.seats;) {
            if (*it == v.color) {
                it = waiting.erase(it);
                ++seatsTaken;
            } else {
                ++it;
            }
        }
        // A vehicle with a seat left stays at the pick point; a full one leaves at once and the
        // loop serves the next.
        if (seatsTaken < v.seats) break;
        ++vehicle;
        seatsTaken = 0;
    }
}

void CarsSim::Seat(ObjectColor c) {
    // Once the last vehicle has gone there is no colour to match, so the car goes to the waiting
    // area.
    if (vehicle < static_cast<int>(level().vehicles.size()) &&
        level().vehicles[vehicle].color == c) {
        if (++seatsTaken >= level().vehicles[vehicle].seats) Advance();
        return;
    }
    waiting.push_back(c);
    // Settling on the last free waiting slot loses the level().
    if (static_cast<int>(waiting.size()) >= waitingCapacity) failed = true;
}

void CarsSim::Remove(int car) {
    // Makes a second call for the same car do nothing, so cells cleared earlier are not touched
    // again.
    if (car < 0 || car >= static_cast<int>(parked.size()) || !parked[car]) return;
    parked[car] = 0;
    for (auto c : level().cars[car].Cells())
        if (level().InLot(c)) grid_[c.z * level().columns + c.x] = -1;
}

// Returns true even when the move fills the waiting area; that loss shows in failed.
// CarsRules::Apply returns false there instead.
bool CarsSim::Apply(const Move& m) {
    if (failed || !Free(m.car, m.forward)) return false;
    Remove(m.car);
    if (queue()) Seat(level().cars[m.car].color);
    return true;
}

std::string CarsSim::Key() const {
    std::string k(parked.begin(), parked.end());
    k.push_back(static_cast<char>(vehicle));
    k.push_back(static_cast<char>(seatsTaken));
    std::vector<int> w;
    for (auto c : waiting) w.push_back(static_cast<int>(c));
    // Sorted so that boards differing only in the order of waiting cars share a key. The parts
    // before have a fixed length, so the colours at the end cannot be confused with them.
    std::sort(w.begin(), w.end());
    for (int c : w) k.push_back(static_cast<char>('a' + c));
    return k;
}

}  // namespace jam::game::cars
