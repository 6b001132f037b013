/*
 * Plays the boarding puzzle on plain data. FromLevel copies a level and boards whoever can sit at
 * once, Moves lists the slides open from the current state, and Apply makes one and boards again,
 * so a state is at rest between moves. Boarding works from a flood fill of the free floor, taken
 * from the entrance. Floor flags are stored row after row, and rows may differ in length, so a
 * node's index is its row's offset plus j.
 */
#include "game/grid/GridSim.h"

#include <algorithm>

using jam::game::board::ObjectColor;

namespace jam::game::grid {

GridSim GridSim::FromLevel(const GridLevel& level) {
    GridSim s;
    s.rows = level.rows;
    s.entrance = level.entrance;
    for (auto& seat : level.seats) s.seats.push_back({seat.color, seat.width, seat.at, 0});
    s.line = level.passengers;
    s.Board();
    return s;
}

int GridSim::seated() const {
    int n = 0;
    for (auto& s : seats) n += __builtin_popcount(s.occupied);
    return n;
}

// Sums the lengths of the rows before i: with rows of 4, 3 and 5 nodes, row 2 starts at 7.
int GridSim::Offset(int i) const {
    int o = 0;
    for (int r = 0; r < i; ++r) o += rows[r];
    return o;
}

// A seat lies along i at a single j, so one at (2, 1) of width 3 covers (2, 1), (3, 1) and (4, 1).
int GridSim::SeatAt(int i, int j) const {
    for (size_t k = 0; k < seats.size(); ++k) {
        const Seat& s = seats[k];
        if (s.at.j == j && i >= s.at.i && i < s.at.i + s.width) return static_cast<int>(k);
    }
    return -1;
}

std::vector<uint8_t> GridSim::Reachable() const {
    int total = 0;
    for (int n : rows) total += n;
    std::vector<uint8_t> blocked(total, 0), seen(total, 0);
    std::vector<int> offset(rows.size() + 1, 0);
    for (size_t r = 0; r < rows.size(); ++r) offset[r + 1] = offset[r] + rows[r];
    for (auto& s : seats)
        for (int w = 0; w < s.width; ++w)
            if (HasNode(s.at.i + w, s.at.j)) blocked[offset[s.at.i + w] + s.at.j] = 1;
    // The entrance counts as free even where the grid has no node, so HasNode has to be asked
    // before its place is used as an index into seen.
    auto free = [&](int i, int j) {
        if (i == entrance.i && j == entrance.j) return true;
        return HasNode(i, j) && !blocked[offset[i] + j];
    };
    // The entrance square is floor too; search from it over free nodes, diagonals only where
    // both sides are free (the walkable area never cuts a corner).
    std::vector<NodeIndex> queue{entrance};
    std::vector<uint8_t> entranceSeen(1, 1);
    for (size_t q = 0; q < queue.size(); ++q) {
        const NodeIndex n = queue[q];
        for (int di = -1; di <= 1; ++di)
            for (int dj = -1; dj <= 1; ++dj) {
                if (!di && !dj) continue;
                const int i = n.i + di, j = n.j + dj;
                if (!HasNode(i, j) || !free(i, j) || seen[offset[i] + j]) continue;
                // Going from (1, 1) to (2, 2) needs both (2, 1) and (1, 2) free.
                if (di && dj && (!free(n.i + di, n.j) || !free(n.i, n.j + dj))) continue;
                seen[offset[i] + j] = 1;
                queue.push_back({i, j});
            }
    }
    return seen;
}

// Each round seats the head or stops, so the loop ends. Only the head is tried: when it finds no
// seat, those behind it wait too, whatever their colour.
int GridSim::Board() {
    int boarded = 0;
    // Seats stand still while the line boards, so the floor a passenger reaches is the same for
    // every passenger.
    const std::vector<uint8_t> reach = Reachable();
    auto open = [&](int i, int j) {
        return HasNode(i, j) && SeatAt(i, j) < 0 && reach[Offset(i) + j];
    };
    while (!line.empty()) {
        const ObjectColor head = line.front();
        bool sat = false;
        for (int i = 0; i < static_cast<int>(rows.size()) && !sat; ++i)
            for (int j = 0; j < rows[i] && !sat; ++j) {
                const int k = SeatAt(i, j);
                if (k < 0) continue;
                Seat& s = seats[k];
                // The bit counts from the seat's first node, so it stays right when the seat
                // slides: node (4, 1) of a seat at (2, 1) is bit 2, value 4.
                const int bit = 1 << (i - s.at.i);
                if (s.color != head || (s.occupied & bit)) continue;
                if (open(i - 1, j) || open(i + 1, j) || open(i, j + 1)) {
                    s.occupied |= static_cast<uint8_t>(bit);
                    sat = true;
                }
            }
        if (!sat) break;
        line.erase(line.begin());
        ++boarded;
    }
    return boarded;
}

// The seat's own nodes don't block it, or a wide seat could never slide one step along its length.
bool GridSim::Fits(int seat, NodeIndex at) const {
    for (int w = 0; w < seats[seat].width; ++w) {
        if (!HasNode(at.i + w, at.j)) return false;
        const int other = SeatAt(at.i + w, at.j);
        if (other >= 0 && other != seat) return false;
    }
    return true;
}

std::vector<GridSim::Move> GridSim::Moves() const {
    std::vector<Move> out;
    for (int k = 0; k < static_cast<int>(seats.size()); ++k) {
        // Every place the footprint reaches by sliding one node at a time through free ones.
        std::vector<NodeIndex> places{seats[k].at};
        std::vector<int> from{-1};
        for (size_t q = 0; q < places.size(); ++q)
            for (NodeIndex d :
                 {NodeIndex{1, 0}, NodeIndex{-1, 0}, NodeIndex{0, 1}, NodeIndex{0, -1}}) {
                const NodeIndex n{places[q].i + d.i, places[q].j + d.j};
                // Skipping places already found is what ends the search.
                if (std::find(places.begin(), places.end(), n) != places.end() || !Fits(k, n))
                    continue;
                places.push_back(n);
                from.push_back(static_cast<int>(q));
            }
        // Place 0 is where the seat stands, which is no move. The others are traced back through
        // from and reversed: with from = {-1, 0, 1}, place 2 gives the route 1, 2, without the
        // start.
        for (size_t p = 1; p < places.size(); ++p) {
            Move m;
            m.seat = k;
            m.to = places[p];
            for (int at = static_cast<int>(p); at > 0; at = from[at]) m.route.push_back(places[at]);
            std::reverse(m.route.begin(), m.route.end());
            out.push_back(std::move(m));
        }
    }
    return out;
}

bool GridSim::Apply(const Move& m) {
    if (m.seat < 0 || m.seat >= static_cast<int>(seats.size()) || m.to == seats[m.seat].at ||
        !Fits(m.seat, m.to))
        return false;
    seats[m.seat].at = m.to;
    Board();
    return true;
}

// Colours and widths are left out, so keys compare only states of one level. There the line's
// length is enough, since it only loses its head: 300 waiting is written as 44, then 1.
std::string GridSim::Key() const {
    std::string k;
    k.reserve(seats.size() * 3 + 2);
    for (auto& s : seats) {
        k.push_back(static_cast<char>(s.at.i + 64));
        k.push_back(static_cast<char>(s.at.j + 64));
        k.push_back(static_cast<char>(s.occupied));
    }
    k.push_back(static_cast<char>(line.size() & 0xff));
    k.push_back(static_cast<char>(line.size() >> 8));
    return k;
}

}  // namespace jam::game::grid
