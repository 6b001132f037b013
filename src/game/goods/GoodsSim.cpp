#include "game/goods/GoodsSim.h"

#include <algorithm>

using jam::game::goods::GoodsLevel;

namespace jam::game::goods {

GoodsSim GoodsSim::FromLevel(const GoodsLevel& level) {
    GoodsSim s;
    for (auto& shelf : level.shelves) {
        std::vector<Container> cs;
        for (auto& c : shelf.containers) {
            cs.push_back({c, !c.empty()});
            s.goodsOnShelves += static_cast<int>(c.size());
        }
        s.shelves.push_back(std::move(cs));
    }
    s.vehicles = level.vehicles;
    s.waitingCapacity = level.waitingSlots;
    return s;
}

std::vector<GoodsSim::Move> GoodsSim::Moves() const {
    std::vector<Move> out;
    for (int fs = 0; fs < static_cast<int>(shelves.size()); ++fs) {
        // A shelf of equals that came forward together is removed by tapping one of them (its
        // goods may also be dragged away like any others).
        if (RowSame(fs)) out.push_back({fs, 0, fs, 0, true});
        for (int fc = 0; fc < static_cast<int>(shelves[fs].size()); ++fc) {
            if (!shelves[fs][fc].front) continue;
            for (int ts = 0; ts < static_cast<int>(shelves.size()); ++ts)
                for (int tc = 0; tc < static_cast<int>(shelves[ts].size()); ++tc)
                    if (!shelves[ts][tc].front && !(ts == fs && tc == fc))
                        out.push_back({fs, fc, ts, tc, false});
        }
    }
    return out;
}

bool GoodsSim::RowSame(int shelf) const {
    const auto& cs = shelves[shelf];
    if (cs.empty()) return false;
    for (auto& c : cs)
        if (!c.front || c.stack.front() != cs[0].stack.front()) return false;
    return true;
}

void GoodsSim::Seat(int id) {
    if (!won() && vehicles[vehicle].id == id && seatsTaken < vehicles[vehicle].seats)
        ++seatsTaken;
    else
        waiting.push_back(id);
}

// Full vehicles leave and the next ones take what waits for them, in the order it arrived.
void GoodsSim::Advance() {
    while (!won() && seatsTaken >= vehicles[vehicle].seats) {
        ++vehicle;
        seatsTaken = 0;
        if (won()) break;
        for (size_t i = 0; i < waiting.size() && seatsTaken < vehicles[vehicle].seats;) {
            if (waiting[i] == vehicles[vehicle].id) {
                ++seatsTaken;
                waiting.erase(waiting.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
}

void GoodsSim::Arrive(const std::vector<int>& ids) {
    for (int id : ids) Seat(id);
    Advance();
    // The fail is decided once the queue has settled: the next vehicles have taken what waits
    // for them, and a waiting area still full loses.
    if (waitingCapacity > 0 && static_cast<int>(waiting.size()) >= waitingCapacity && !won())
        failed = true;
}

void GoodsSim::RemoveRowIfSame(int shelf) {
    if (!failed && shelf >= 0 && shelf < static_cast<int>(shelves.size()) && RowSame(shelf))
        RemoveRow(shelf);
}

void GoodsSim::RemoveRow(int shelf) {
    std::vector<std::pair<int, int>> row;
    for (int c = 0; c < static_cast<int>(shelves[shelf].size()); ++c) row.emplace_back(shelf, c);
    TakeFronts(row);
}

void GoodsSim::TakeFronts(const std::vector<std::pair<int, int>>& fronts) {
    std::vector<int> removed, touched;
    for (auto [s, c] : fronts) {
        if (s < 0 || s >= static_cast<int>(shelves.size()) || c < 0 ||
            c >= static_cast<int>(shelves[s].size()))
            continue;
        Container& from = shelves[s][c];
        if (!from.front || from.stack.empty()) continue;
        removed.push_back(from.stack.front());
        from.stack.erase(from.stack.begin());
        from.front = !from.stack.empty();
        if (std::find(touched.begin(), touched.end(), s) == touched.end()) touched.push_back(s);
    }
    // A shelf whose fronts have all gone brings its next layer forward.
    for (int s : touched) {
        bool allEmpty = true;
        for (auto& c : shelves[s]) allEmpty = allEmpty && !c.front;
        if (allEmpty)
            for (auto& c : shelves[s]) c.front = !c.stack.empty();
    }
    goodsOnShelves -= static_cast<int>(removed.size());
    Arrive(removed);
    // The goods behind removed fronts come forward; a row of equals among them goes too.
    for (int s : touched)
        if (!failed && RowSame(s)) RemoveRow(s);
}

bool GoodsSim::Apply(const Move& m) {
    if (failed || m.fromShelf < 0 || m.fromShelf >= static_cast<int>(shelves.size())) return false;
    auto& from = shelves[m.fromShelf];
    if (m.fromContainer < 0 || m.fromContainer >= static_cast<int>(from.size()) ||
        !from[m.fromContainer].front)
        return false;
    if (m.back) {
        if (!RowSame(m.fromShelf)) return true;
        RemoveRow(m.fromShelf);
        return true;
    }
    if (m.toShelf < 0 || m.toShelf >= static_cast<int>(shelves.size())) return false;
    auto& to = shelves[m.toShelf];
    if (m.toContainer < 0 || m.toContainer >= static_cast<int>(to.size()) ||
        to[m.toContainer].front)
        return false;
    Container& a = from[m.fromContainer];
    int id = a.stack.front();
    a.stack.erase(a.stack.begin());
    a.front = false;
    if (m.fromShelf != m.toShelf) {
        bool allEmpty = true;
        for (auto& c : from) allEmpty = allEmpty && !c.front;
        if (allEmpty) {
            for (auto& c : from) c.front = !c.stack.empty();
            // A new layer of three equal goods goes by itself, before the moved good lands.
            if (RowSame(m.fromShelf)) RemoveRow(m.fromShelf);
        }
    }
    Container& b = shelves[m.toShelf][m.toContainer];
    b.stack.insert(b.stack.begin(), id);
    b.front = true;
    if (RowSame(m.toShelf)) RemoveRow(m.toShelf);
    return true;
}

std::string GoodsSim::Key() const {
    std::string k;
    k.reserve(256);
    for (auto& shelf : shelves) {
        for (auto& c : shelf) {
            k.push_back(c.front ? '+' : '-');
            for (int id : c.stack) k.push_back(static_cast<char>(33 + (id % 90)));
            k.push_back('|');
        }
        k.push_back('/');
    }
    k += std::to_string(vehicle) + ":" + std::to_string(seatsTaken) + ":";
    std::vector<int> w = waiting;  // which good waits where does not matter, only what waits
    std::sort(w.begin(), w.end());
    for (int id : w) k.push_back(static_cast<char>(33 + (id % 90)));
    return k;
}

}  // namespace jam::game::goods
