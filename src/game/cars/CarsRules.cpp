/*
 * Encodes a CarsSim board as a few bytes and plays the rules on them for the search routines. The
 * constructor works out the lanes and the start state once; after that the object is constant, and
 * the methods read or change only the state bytes passed in. A search copies the start state,
 * lists moves, applies them and ranks or recognises the results by score and hash. ProveCars and
 * PlanCars wrap this, check ok() first and translate the moves found back into CarsSim moves.
 */
#include "game/cars/CarsRules.h"

#include <algorithm>
#include <cstring>

using jam::game::board::ObjectColor;

namespace jam::game::cars {

CarsRules::CarsRules(const CarsSim& board) {
    const CarsLevel& level = board.level();
    cars_ = static_cast<int>(level.cars.size());
    queue_ = board.queue();
    // Car numbers are stored in single bytes. The vehicle byte must also hold the count itself,
    // which marks a won board: 255 vehicles end at 255, while 256 would not fit.
    ok_ = cars_ <= 255 && level.vehicles.size() <= 255;
    // The lot as it was laid out: car index, -2 a cone, -1 free.
    std::vector<int> lot(static_cast<size_t>(level.columns) * level.rows, -1);
    for (auto& o : level.obstacles)
        if (level.InLot(o)) lot[o.z * level.columns + o.x] = -2;
    for (int i = 0; i < cars_; ++i)
        for (auto c : level.cars[i].Cells())
            if (level.InLot(c)) lot[c.z * level.columns + c.x] = i;
    // Lane n owns the entries from laneFirst_[n] up to laneFirst_[n + 1], so the list needs this
    // leading 0. Car 3 backwards is lane 7.
    laneFirst_.push_back(0);
    for (int i = 0; i < cars_ && ok_; ++i) {
        const auto& car = level.cars[i];
        const auto cells = car.Cells();
        for (int back = 0; back < 2; ++back) {
            CarsLevel::Cell d = CarsLevel::StepOf(car.heading);
            if (back) d = {-d.x, -d.z};
            // Relies on Cells() running from tail to nose: the way ahead starts at the last cell,
            // the way back at the first.
            CarsLevel::Cell p = back ? cells.front() : cells.back();
            bool reaches = false;
            for (int k = 0; k < 2 * CarsLevelLimits::kMaxLot + 4; ++k) {
                p = {p.x + d.x, p.z + d.z};
                if (level.InLot(p)) {
                    const int what = lot[p.z * level.columns + p.x];
                    // Cars noted before the cone stay in the list; they do no harm because Free
                    // tests reaches_ first.
                    if (what == -2) break;  // a cone
                    // A car covering two cells of the lane is listed twice, which only repeats a
                    // test.
                    if (what >= 0 && what != i) laneCars_.push_back(static_cast<uint8_t>(what));
                    continue;
                }
                // The first cell outside the lot decides: a ring cell with an entry road lets the
                // car out, anything else is a wall.
                reaches = level.OnRing(p) && level.EntryRoadAt(p) >= 0;
                break;
            }
            reaches_.push_back(reaches);
            laneFirst_.push_back(static_cast<int>(laneCars_.size()));
        }
        colour_.push_back(static_cast<uint8_t>(car.color));
    }
    for (auto& v : level.vehicles) {
        vehicleColour_.push_back(static_cast<uint8_t>(v.color));
        vehicleSeats_.push_back(static_cast<uint8_t>(v.seats));
    }
    waitingCapacity_ = board.waitingCapacity;
    tail_ = static_cast<size_t>((cars_ + 7) / 8);
    // With 13 cars the bits take (13 + 7) / 8 = 2 bytes, and a queue board adds 2 + 13 more, 17 in
    // all.
    bytes_ = tail_ + (queue_ ? 2 + kColours : 0);
    start_.assign(bytes_, 0);
    // Parked flags come from the board, not the level, so a game already under way can be encoded.
    // Car 10 is bit 2 of byte 1.
    for (int i = 0; i < cars_ && ok_; ++i)
        if (i < static_cast<int>(board.parked.size()) && board.parked[i])
            start_[i >> 3] |= static_cast<uint8_t>(1 << (i & 7));
    if (queue_) {
        start_[tail_] = static_cast<uint8_t>(std::clamp(board.vehicle, 0, 255));
        start_[tail_ + 1] = static_cast<uint8_t>(std::clamp(board.seatsTaken, 0, 255));
        // Only the count per colour is kept: vehicles pick by colour, so the order of arrival
        // cannot matter.
        for (ObjectColor c : board.waiting) {
            const int k = static_cast<int>(c);
            if (k >= 0 && k < kColours) ++start_[tail_ + 2 + k];
        }
    }
}

void CarsRules::Start(uint8_t* s) const {
    std::memcpy(s, start_.data(), bytes_);
}

// Counts whole bytes, so the spare bits of the last one must stay 0; the start state clears them
// and Apply sets no car bit.
int CarsRules::Parked(const uint8_t* s) const {
    int n = 0;
    for (size_t i = 0; i < tail_; ++i) n += __builtin_popcount(s[i]);
    return n;
}

bool CarsRules::Free(const uint8_t* s, int car, bool forward) const {
    const int lane = 2 * car + (forward ? 0 : 1);
    if (!reaches_[lane]) return false;
    for (int i = laneFirst_[lane]; i < laneFirst_[lane + 1]; ++i)
        if (IsParked(s, laneCars_[i])) return false;
    return true;
}

// Appends to out without clearing it; the caller empties the list.
void CarsRules::Moves(const uint8_t* s, std::vector<Move>& out) const {
    for (int i = 0; i < cars_; ++i) {
        if (!IsParked(s, i)) continue;
        // One move a car: which way it leaves does not change the board.
        if (Free(s, i, true))
            out.push_back({static_cast<uint8_t>(i), 1});
        else if (Free(s, i, false))
            out.push_back({static_cast<uint8_t>(i), 0});
    }
}

// False means either an illegal move, with s untouched, or a lost board. After a loss s is half
// updated, with the car gone and perhaps counted as waiting, so it must be dropped.
bool CarsRules::Apply(uint8_t* s, const Move& m) const {
    if (m.car >= cars_ || !IsParked(s, m.car) || !Free(s, m.car, m.forward != 0)) return false;
    s[m.car >> 3] &= static_cast<uint8_t>(~(1 << (m.car & 7)));
    if (!queue_) return true;
    const int vehicles = static_cast<int>(vehicleColour_.size());
    int v = s[tail_], seats = s[tail_ + 1];
    uint8_t* waiting = s + tail_ + 2;
    const int colour = colour_[m.car];
    if (v < vehicles && vehicleColour_[v] == colour) {
        if (++seats >= vehicleSeats_[v]) {
            // The full vehicle leaves; the next ones take the waiting cars of their colour.
            ++v;
            seats = 0;
            // Several vehicles may fill in a row. With 5 blue cars waiting and blue vehicles of 3
            // and 4 seats next, the first takes 3 and leaves, the second takes 2 and stays.
            while (v < vehicles) {
                const int take = std::min<int>(waiting[vehicleColour_[v]], vehicleSeats_[v]);
                waiting[vehicleColour_[v]] =
                    static_cast<uint8_t>(waiting[vehicleColour_[v]] - take);
                seats = take;
                if (seats < vehicleSeats_[v]) break;
                ++v;
                seats = 0;
            }
        }
    } else {
        // One more would wrap the byte to 0, so this counts as a loss.
        if (waiting[colour] == 255) return false;
        ++waiting[colour];
        int total = 0;
        // With a capacity of 5, four cars may wait and the fifth loses.
        for (int k = 0; k < kColours; ++k) total += waiting[k];
        // Settling on the last free waiting slot loses.
        if (total >= waitingCapacity_) return false;
    }
    s[tail_] = static_cast<uint8_t>(v);
    s[tail_ + 1] = static_cast<uint8_t>(seats);
    return true;
}

bool CarsRules::Won(const uint8_t* s) const {
    // A queue board is won once the vehicles are gone, whatever is still parked.
    if (!queue_) return Parked(s) == 0;
    return s[tail_] >= vehicleColour_.size();
}

uint64_t CarsRules::Hash(const uint8_t* s) const {
    uint64_t h = 0x6361727375ull;
    for (size_t i = 0; i < bytes_; i += 8) {
        uint64_t w = 0;
        // The last word copies only the bytes left and pads with zeros: 17 bytes make words at 0,
        // 8 and 16, the last holding one byte.
        std::memcpy(&w, s + i, std::min<size_t>(8, bytes_ - i));
        h = search::MixBits(h ^ (w + i));
    }
    return h;
}

// Cars gone, vehicles filled and an empty waiting area; among equals, free cars the vehicle at
// the pick point wants.
int CarsRules::Score(const uint8_t* s) const {
    int score = -Parked(s) * 10;
    if (!queue_) return score;
    const int vehicles = static_cast<int>(vehicleColour_.size());
    const int v = s[tail_];
    int waiting = 0;
    for (int k = 0; k < kColours; ++k) waiting += s[tail_ + 2 + k];
    // With 10 cars parked, vehicle 2 at the front, 1 seat taken and 3 cars waiting: -100 + 2000 +
    // 100 - 450 = 1550.
    score += v * 1000 + s[tail_ + 1] * 100 - waiting * 150;
    if (v < vehicles)
        for (int i = 0; i < cars_; ++i)
            if (IsParked(s, i) && colour_[i] == vehicleColour_[v] &&
                (Free(s, i, true) || Free(s, i, false)))
                score += 5;
    return score;
}

CarsProof ProveCars(const CarsSim& board, const search::Limits& limits) {
    const double t0 = search::ProcessorSeconds();
    CarsProof out;
    CarsRules rules(board);
    // A board that cannot be encoded comes back with the verdict Unknown.
    if (!rules.ok()) return out;
    auto exact = search::SolveExact(rules, limits);
    out.verdict = exact.verdict;
    out.lowerBound = exact.lowerBound;
    out.line = search::MapLine(exact.line, [&](auto& m) { return rules.ToSim(m); });
    out.states = exact.states;
    out.peakBytes = exact.peakBytes;
    out.seconds = search::ProcessorSeconds() - t0;
    return out;
}

std::optional<std::vector<CarsSim::Move>> PlanCars(const CarsSim& board,
                                                   const search::Limits& limits) {
    CarsRules rules(board);
    if (!rules.ok()) return std::nullopt;
    // The limits bound only the exact search below, not this one.
    auto plan = search::SolveFast(rules);
    if (plan.found) return search::MapLine(plan.line, [&](auto& m) { return rules.ToSim(m); });
    auto exact = search::SolveExact(rules, limits);
    // Empty covers both a board without a win and a search that hit its limits.
    if (exact.verdict != search::Verdict::Proven) return std::nullopt;
    return search::MapLine(exact.line, [&](auto& m) { return rules.ToSim(m); });
}

}  // namespace jam::game::cars
