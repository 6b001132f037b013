#include "game/bot/GoodsRules.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

namespace jam::game {

namespace {

uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

uint64_t Combine(uint64_t h, uint64_t v) {
    return Mix(h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6)));
}

}  // namespace

GoodsRules::GoodsRules(const GoodsSim& board) {
    // Kinds are numbered in the order of their identifiers, so one board gives one encoding
    // however its shelves are listed.
    std::map<int, int> kindOf;
    for (auto& shelf : board.shelves)
        for (auto& c : shelf)
            for (int id : c.stack) kindOf[id] = 0;
    for (auto& v : board.vehicles) kindOf[v.id] = 0;
    for (int id : board.waiting) kindOf[id] = 0;
    for (auto& [id, index] : kindOf) {
        index = static_cast<int>(ids_.size());
        ids_.push_back(id);
    }
    auto kind = [&](int id) { return kindOf[id]; };
    int c = 0;
    for (size_t s = 0; s < board.shelves.size(); ++s) {
        shelfFirst_.push_back(c);
        kmax_ = std::max(kmax_, static_cast<int>(board.shelves[s].size()));
        for (size_t i = 0; i < board.shelves[s].size(); ++i, ++c) {
            const auto& from = board.shelves[s][i];
            std::vector<uint8_t> stack;
            for (int id : from.stack) stack.push_back(static_cast<uint8_t>(kind(id) & 0xff));
            ok_ = ok_ && from.stack.size() < 255;
            stacks_.push_back(std::move(stack));
            shelfOf_.push_back(static_cast<int>(s));
            indexInShelf_.push_back(static_cast<int>(i));
            startFront_.push_back(from.front && !from.stack.empty() ? kOwn : kFree);
            startDepth_.push_back(0);
        }
    }
    shelfFirst_.push_back(c);
    for (auto& v : board.vehicles) {
        vehicleKind_.push_back(kind(v.id));
        vehicleSeats_.push_back(v.seats);
    }
    startWaiting_.assign(ids_.size(), 0);
    for (int id : board.waiting) ++startWaiting_[kind(id)];
    ok_ = ok_ && c < 255 && kmax_ <= 8 && ids_.size() <= 253 && board.vehicles.size() < 65535;
    startVehicle_ = board.vehicle;
    startSeats_ = board.seatsTaken;
    for (auto& st : stacks_) startGoods_ += static_cast<int>(st.size());
    waitingCapacity_ = board.waitingCapacity;
    for (auto& st : stacks_) {
        // suffix_[first + gone]: a hash of the goods left in the container, deepest first.
        suffixFirst_.push_back(static_cast<int>(suffix_.size()));
        std::vector<uint64_t> h(st.size() + 1);
        h[st.size()] = 0x51ed27u;
        for (size_t d = st.size(); d-- > 0;) h[d] = Combine(h[d + 1], st[d] + 1);
        suffix_.insert(suffix_.end(), h.begin(), h.end());
    }
    for (int f = 0; f < 256; ++f) frontKey_[f] = Mix(0xf00d0000u + static_cast<uint64_t>(f));
    for (int k = 0; k < 9; ++k) shelfSalt_[k] = Mix(0x5e1f0000u + static_cast<uint64_t>(k));
    uniform_ = true;
    for (size_t i = 0; i + 1 < shelfFirst_.size(); ++i)
        uniform_ = uniform_ && shelfFirst_[i + 1] - shelfFirst_[i] == kmax_;
    tail_ = 2 * stacks_.size();
    // LowerBound's counts: per container and kind, per kind, and the gains of one kind.
    scratch_.assign(stacks_.size() * ids_.size() + ids_.size() + shelfFirst_.size() * 256 + 8, 0);
    bytes_ = tail_ + 5 + ids_.size();
}

void GoodsRules::Start(uint8_t* s) const {
    for (size_t c = 0; c < stacks_.size(); ++c) {
        s[2 * c] = startDepth_[c];
        s[2 * c + 1] = startFront_[c];
    }
    s[tail_] = static_cast<uint8_t>(startVehicle_ & 0xff);
    s[tail_ + 1] = static_cast<uint8_t>(startVehicle_ >> 8);
    s[tail_ + 2] = static_cast<uint8_t>(startSeats_);
    s[tail_ + 3] = static_cast<uint8_t>(startGoods_ & 0xff);
    s[tail_ + 4] = static_cast<uint8_t>(startGoods_ >> 8);
    for (size_t k = 0; k < ids_.size(); ++k)
        s[tail_ + 5 + k] = static_cast<uint8_t>(std::min(startWaiting_[k], 255));
}

int GoodsRules::FrontKind(const uint8_t* s, int c) const {
    uint8_t f = s[2 * c + 1];
    if (f == kFree) return -1;
    if (f == kOwn) return stacks_[c][s[2 * c]];
    return f - kMovedIn;
}

bool GoodsRules::RowSame(const uint8_t* s, int shelf) const {
    int first = shelfFirst_[shelf], end = shelfFirst_[shelf + 1];
    if (first == end) return false;
    int k = FrontKind(s, first);
    if (k < 0) return false;
    for (int c = first + 1; c < end; ++c)
        if (FrontKind(s, c) != k) return false;
    return true;
}

void GoodsRules::Moves(const uint8_t* s, std::vector<Move>& out) const {
    const int n = static_cast<int>(stacks_.size());
    // Free fronts, once, for every source.
    uint8_t free[256];
    int frees = 0;
    for (int c = 0; c < n; ++c)
        if (s[2 * c + 1] == kFree) free[frees++] = static_cast<uint8_t>(c);
    for (int shelf = 0; shelf + 1 < static_cast<int>(shelfFirst_.size()); ++shelf) {
        // A shelf of equals that came forward together is removed by tapping one of them.
        if (RowSame(s, shelf)) out.push_back({static_cast<uint8_t>(shelfFirst_[shelf]), kTap});
        for (int c = shelfFirst_[shelf]; c < shelfFirst_[shelf + 1]; ++c) {
            if (s[2 * c + 1] == kFree) continue;
            for (int i = 0; i < frees; ++i) out.push_back({static_cast<uint8_t>(c), free[i]});
        }
    }
}

bool GoodsRules::RemoveRow(uint8_t* s, int shelf) const {
    int removed[8];
    int k = 0;
    for (int c = shelfFirst_[shelf]; c < shelfFirst_[shelf + 1]; ++c) {
        removed[k++] = FrontKind(s, c);
        if (s[2 * c + 1] == kOwn) ++s[2 * c];
        s[2 * c + 1] = s[2 * c] < stacks_[c].size() ? kOwn : kFree;
    }
    const int goods = Goods(s) - k;
    s[tail_ + 3] = static_cast<uint8_t>(goods & 0xff);
    s[tail_ + 4] = static_cast<uint8_t>(goods >> 8);
    const int vehicles = static_cast<int>(vehicleKind_.size());
    int v = Vehicle(s), seats = s[tail_ + 2];
    uint8_t* waiting = s + tail_ + 5;
    int waitingTotal = 0;
    for (size_t i = 0; i < ids_.size(); ++i) waitingTotal += waiting[i];
    for (int i = 0; i < k; ++i) {
        int kind = removed[i];
        if (v < vehicles && vehicleKind_[v] == kind && seats < vehicleSeats_[v]) {
            ++seats;
        } else {
            if (waiting[kind] == 255) return false;
            ++waiting[kind];
            ++waitingTotal;
        }
    }
    // Full vehicles leave and the next ones take what waits for them.
    while (v < vehicles && seats >= vehicleSeats_[v]) {
        ++v;
        seats = 0;
        if (v >= vehicles) break;
        int take = std::min<int>(waiting[vehicleKind_[v]], vehicleSeats_[v]);
        waiting[vehicleKind_[v]] = static_cast<uint8_t>(waiting[vehicleKind_[v]] - take);
        seats += take;
        waitingTotal -= take;
    }
    s[tail_] = static_cast<uint8_t>(v & 0xff);
    s[tail_ + 1] = static_cast<uint8_t>(v >> 8);
    s[tail_ + 2] = static_cast<uint8_t>(seats);
    // The fail is decided once the queue has settled: a waiting area still full loses.
    if (waitingCapacity_ > 0 && waitingTotal >= waitingCapacity_ && v < vehicles) return false;
    // The goods behind the row come forward; a row of equals among them goes too.
    if (RowSame(s, shelf)) return RemoveRow(s, shelf);
    return true;
}

bool GoodsRules::Apply(uint8_t* s, const Move& m) const {
    const int n = static_cast<int>(stacks_.size());
    if (Won(s) || m.from >= n || s[2 * m.from + 1] == kFree) return false;
    const int fromShelf = shelfOf_[m.from];
    if (m.to == kTap) return RowSame(s, fromShelf) && RemoveRow(s, fromShelf);
    if (m.to >= n || m.to == m.from || s[2 * m.to + 1] != kFree) return false;
    const int kind = FrontKind(s, m.from);
    if (s[2 * m.from + 1] == kOwn) ++s[2 * m.from];
    s[2 * m.from + 1] = kFree;
    const int toShelf = shelfOf_[m.to];
    if (fromShelf != toShelf) {
        // A shelf whose fronts have all gone to other shelves brings its next layer forward.
        bool allFree = true;
        for (int c = shelfFirst_[fromShelf]; c < shelfFirst_[fromShelf + 1]; ++c)
            allFree = allFree && s[2 * c + 1] == kFree;
        if (allFree) {
            for (int c = shelfFirst_[fromShelf]; c < shelfFirst_[fromShelf + 1]; ++c)
                s[2 * c + 1] = s[2 * c] < stacks_[c].size() ? kOwn : kFree;
            // A new layer of equals goes by itself, before the moved good lands.
            if (RowSame(s, fromShelf) && !RemoveRow(s, fromShelf)) return false;
        }
    }
    s[2 * m.to + 1] = static_cast<uint8_t>(kMovedIn + kind);
    if (RowSame(s, toShelf)) return RemoveRow(s, toShelf);
    return true;
}

// Two bounds, the larger counts. Kinds: a row removed on a shelf is made of goods that never
// move again (ones already standing in that shelf's containers: their front and the goods
// behind it) and goods that are moved in, one move each. A row whose goods are scattered over
// other shelves costs moves: for each kind, the rows are spread over the shelves so as to use
// as many goods already in place as possible (a row already in place costs none: it goes by
// itself when it comes forward).
// Fronts: a shelf whose fronts show different kinds removes only one kind in place, so every
// front of another kind must be moved away.
int GoodsRules::LowerBound(const uint8_t* s) const {
    const int shelves = static_cast<int>(shelfFirst_.size()) - 1;
    int mustMove = 0;
    for (int shelf = 0; shelf < shelves; ++shelf) {
        int kinds[8], counts[8], distinct = 0, fronts = 0, most = 0;
        for (int c = shelfFirst_[shelf]; c < shelfFirst_[shelf + 1]; ++c) {
            int k = FrontKind(s, c);
            if (k < 0) continue;
            ++fronts;
            int j = 0;
            while (j < distinct && kinds[j] != k) ++j;
            if (j == distinct) kinds[distinct] = k, counts[distinct++] = 0;
            most = std::max(most, ++counts[j]);
        }
        mustMove += fronts - most;
    }
    if (!uniform_) return mustMove;
    // in[c * kinds + x]: goods of kind x that can still be removed in container c unmoved.
    const int kinds = static_cast<int>(ids_.size()), n = static_cast<int>(stacks_.size());
    int* in = scratch_.data();
    int* total = in + n * kinds;
    int* gains = total + kinds;
    std::fill(in, in + n * kinds + kinds, 0);
    for (int c = 0; c < n; ++c) {
        int* row = in + c * kinds;
        if (s[2 * c + 1] >= kMovedIn) ++row[s[2 * c + 1] - kMovedIn];
        for (size_t d = s[2 * c]; d < stacks_[c].size(); ++d) ++row[stacks_[c][d]];
        for (int x = 0; x < kinds; ++x) total[x] += row[x];
    }
    const int k = kmax_;
    int moves = 0;
    for (int x = 0; x < kinds; ++x) {
        const int rows = total[x] / k;
        if (rows == 0) continue;
        int count = 0;
        for (int shelf = 0; shelf < shelves; ++shelf) {
            // Goods kept in place by t rows here: at most one per container and row.
            int before = 0;
            for (int t = 1; t <= rows; ++t) {
                int kept = 0;
                for (int c = shelfFirst_[shelf]; c < shelfFirst_[shelf + 1]; ++c)
                    kept += std::min(in[c * kinds + x], t);
                if (kept == before) break;
                gains[count++] = kept - before;
                before = kept;
            }
        }
        // Each shelf's gains shrink row by row, so the best rows are the largest gains.
        if (count > rows) std::nth_element(gains, gains + rows, gains + count, std::greater<>());
        int saved = 0;
        for (int i = 0; i < std::min(count, rows); ++i) saved += gains[i];
        moves += rows * k - saved;
    }
    return std::max(moves, mustMove);
}

uint64_t GoodsRules::Hash(const uint8_t* s) const {
    // Containers are keyed by what they hold (their remaining goods and their front), so equal
    // containers hash alike wherever they stand. Summing well-mixed keys is blind to order: a
    // shelf is the sum of its containers, the board the sum of its mixed shelves.
    const int shelves = static_cast<int>(shelfFirst_.size()) - 1;
    uint64_t board = 0;
    for (int shelf = 0; shelf < shelves; ++shelf) {
        uint64_t sum = shelfSalt_[shelfFirst_[shelf + 1] - shelfFirst_[shelf]];
        for (int c = shelfFirst_[shelf]; c < shelfFirst_[shelf + 1]; ++c)
            sum += suffix_[suffixFirst_[c] + s[2 * c]] ^ frontKey_[s[2 * c + 1]];
        board += Mix(sum);
    }
    uint64_t h = board;
    for (size_t i = tail_; i < bytes_; i += 8) {
        uint64_t w = 0;
        std::memcpy(&w, s + i, std::min<size_t>(8, bytes_ - i));
        h = Mix(h ^ w);
    }
    return h;
}

int GoodsRules::Score(const uint8_t* s) const {
    const int vehicles = static_cast<int>(vehicleKind_.size());
    const int v = Vehicle(s);
    int waiting = 0;
    for (size_t i = 0; i < ids_.size(); ++i) waiting += s[tail_ + 5 + i];
    int score = v * 1000 + s[tail_ + 2] * 60 - waiting * 90 - Goods(s) * 4;
    const int current = v < vehicles ? vehicleKind_[v] : -1;
    const int next = v + 1 < vehicles ? vehicleKind_[v + 1] : -1;
    for (int shelf = 0; shelf + 1 < static_cast<int>(shelfFirst_.size()); ++shelf) {
        int kinds[8], counts[8], distinct = 0, empty = 0;
        const int size = shelfFirst_[shelf + 1] - shelfFirst_[shelf];
        for (int c = shelfFirst_[shelf]; c < shelfFirst_[shelf + 1]; ++c) {
            int k = FrontKind(s, c);
            if (k < 0) {
                ++empty;
                continue;
            }
            int j = 0;
            while (j < distinct && kinds[j] != k) ++j;
            if (j == distinct) kinds[distinct] = k, counts[distinct++] = 0;
            ++counts[j];
        }
        for (int j = 0; j < distinct; ++j) {
            if (counts[j] < 2) continue;
            // A shelf one good short of a row is worth keeping.
            int bonus = counts[j] + empty >= size ? 25 : 8;
            if (kinds[j] == current)
                bonus *= 3;
            else if (kinds[j] == next)
                bonus *= 2;
            score += bonus;
        }
        if (empty == size) score += 6;
    }
    return score;
}

GoodsSim::Move GoodsRules::ToSim(const Move& m) const {
    GoodsSim::Move out;
    out.fromShelf = shelfOf_[m.from];
    out.fromContainer = indexInShelf_[m.from];
    if (m.to == kTap) {
        out.toShelf = out.fromShelf;
        out.toContainer = out.fromContainer;
        out.back = true;
    } else {
        out.toShelf = shelfOf_[m.to];
        out.toContainer = indexInShelf_[m.to];
    }
    return out;
}

std::optional<GoodsRules::Move> GoodsRules::FromSim(const GoodsSim::Move& m) const {
    auto index = [&](int shelf, int container) -> int {
        if (shelf < 0 || shelf + 1 >= static_cast<int>(shelfFirst_.size())) return -1;
        int c = shelfFirst_[shelf] + container;
        return container >= 0 && c < shelfFirst_[shelf + 1] ? c : -1;
    };
    int from = index(m.fromShelf, m.fromContainer);
    if (from < 0) return std::nullopt;
    if (m.back) return Move{static_cast<uint8_t>(from), kTap};
    int to = index(m.toShelf, m.toContainer);
    if (to < 0) return std::nullopt;
    return Move{static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
}

}  // namespace jam::game
