#include "game/goods/GoodsRules.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "game/solver/Search.h"

namespace jam::game::goods {

namespace {

using search::MixBits;

uint64_t Combine(uint64_t h, uint64_t v) {
    return MixBits(h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6)));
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
    for (int f = 0; f < 256; ++f) frontKey_[f] = MixBits(0xf00d0000u + static_cast<uint64_t>(f));
    for (int k = 0; k < 9; ++k) shelfSalt_[k] = MixBits(0x5e1f0000u + static_cast<uint64_t>(k));
    uniform_ = true;
    for (size_t i = 0; i + 1 < shelfFirst_.size(); ++i)
        uniform_ = uniform_ && shelfFirst_[i + 1] - shelfFirst_[i] == kmax_;
    tail_ = 2 * stacks_.size();
    // LowerBound's work space: the rows to come (at most one per good and one per container),
    // and per kind its counts and the rows it has been given (at most its goods over the row size).
    int rowsMost = 0;
    for (auto& st : stacks_) rowsMost += static_cast<int>(st.size()) + 1;
    std::vector<int> count(ids_.size(), 0);
    for (auto& st : stacks_)
        for (uint8_t x : st) ++count[x];
    for (int n : count) memberCap_ = std::max(memberCap_, n / kmax_ + 1);
    scratch_.assign(8 * ids_.size() + ids_.size() * memberCap_ + 8, 0);
    scratchKind_.assign(static_cast<size_t>(rowsMost) * kmax_, 0);
    scratchKept_.assign(static_cast<size_t>(rowsMost) * kmax_, 0);
    scratchCount_.assign(static_cast<size_t>(rowsMost), 0);
    scratchMatch_.assign(static_cast<size_t>(rowsMost), 0);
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

// Fronts: a shelf whose fronts show different kinds removes only one kind in place, so every
// front of another kind must be moved away. The bound for boards whose shelves differ in size
// (LowerBound's rows then take different numbers of goods).
int GoodsRules::FrontsBound(const uint8_t* s) const {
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
    return mustMove;
}

// Every good that is never moved again is removed where it stands, in a row of its shelf. A
// shelf's containers advance in step: each row removed there (and each new layer) takes every
// container's front and brings the good behind it forward, so the t-th row from now takes the
// t-th good of every container (its front counting first, a free front as nothing). That row
// keeps in place only the goods of its kind among them, and each kind has as many rows as it
// has goods over the row's size. Every other good costs at least one move, and a row of equals
// already standing costs a tap. So the moves left are at least the goods left minus the most
// goods that rows to come can keep in place: the best assignment of those rows to kinds, each
// kind taking at most its number of rows.
int GoodsRules::LowerBound(const uint8_t* s) const {
    if (!uniform_) return FrontsBound(s);
    const int shelves = static_cast<int>(shelfFirst_.size()) - 1;
    const int kinds = static_cast<int>(ids_.size());
    const int k = kmax_;
    // Per row to come: up to k (kind, goods kept) pairs.
    int rows = 0;
    uint8_t* rowKind = scratchKind_.data();
    uint8_t* rowKept = scratchKept_.data();
    uint8_t* rowCount = scratchCount_.data();
    int* total = scratch_.data();
    std::fill(total, total + kinds, 0);
    for (int shelf = 0; shelf < shelves; ++shelf) {
        const int first = shelfFirst_[shelf], end = shelfFirst_[shelf + 1];
        int depth = 0;
        for (int c = first; c < end; ++c) {
            const int left = static_cast<int>(stacks_[c].size()) - s[2 * c];
            depth = std::max(depth, s[2 * c + 1] == kOwn ? left : left + 1);
        }
        for (int t = 0; t < depth; ++t) {
            uint8_t* kind = rowKind + rows * k;
            uint8_t* kept = rowKept + rows * k;
            int n = 0, goods = 0;
            for (int c = first; c < end; ++c) {
                const uint8_t f = s[2 * c + 1];
                const int g = s[2 * c];
                int item;
                if (f == kOwn)
                    item = g + t < static_cast<int>(stacks_[c].size()) ? stacks_[c][g + t] : -1;
                else if (t == 0)
                    item = f == kFree ? -1 : f - kMovedIn;
                else
                    item = g + t - 1 < static_cast<int>(stacks_[c].size()) ? stacks_[c][g + t - 1]
                                                                           : -1;
                if (item < 0) continue;
                ++goods;
                ++total[item];
                int j = 0;
                while (j < n && kind[j] != item) ++j;
                if (j == n) kind[n] = static_cast<uint8_t>(item), kept[n++] = 0;
                ++kept[j];
            }
            if (n == 0) continue;
            // A row standing in front waits for a tap.
            if (t == 0 && n == 1 && goods == k) kept[0] = static_cast<uint8_t>(k - 1);
            rowCount[rows++] = static_cast<uint8_t>(n);
        }
    }
    // The best assignment: rows join one at a time, each by the chain of reassignments that
    // gains most (it takes a kind, a row of that kind moves to another of its kinds or gives its
    // kind up, and so on, until a kind with a row to spare), so the assignment stays the best
    // for the rows so far. Most rows simply take their best kind.
    int* rowsOf = total + kinds;
    int* used = rowsOf + kinds;
    int* gainKind = used + kinds;
    int* viaKind = gainKind + kinds;  // the row a kind's best chain came from
    int* queue = viaKind + kinds;     // kinds whose gain rose, to pass on
    int* waiting = queue + kinds + 1;
    int* members = waiting + kinds;  // the rows each kind has, memberCap_ a kind
    int* matched = scratchMatch_.data();
    for (int x = 0; x < kinds; ++x) rowsOf[x] = total[x] / k, used[x] = 0;
    auto kept = [&](int r, int x) {
        for (int j = 0; j < rowCount[r]; ++j)
            if (rowKind[r * k + j] == x) return static_cast<int>(rowKept[r * k + j]);
        return 0;
    };
    auto join = [&](int r, int x) {
        matched[r] = x;
        members[x * memberCap_ + used[x]++] = r;
    };
    auto leave = [&](int r) {
        const int x = matched[r];
        int* m = members + x * memberCap_;
        for (int i = 0; i < used[x]; ++i)
            if (m[i] == r) m[i] = m[--used[x]];
        matched[r] = -1;
    };
    constexpr int kNone = -(1 << 28);
    int bound = 0;
    for (int e = 0; e < rows; ++e) {
        matched[e] = -1;
        int best = -1, bestKept = 0;
        for (int j = 0; j < rowCount[e]; ++j) {
            const int x = rowKind[e * k + j], v = rowKept[e * k + j];
            if (v > bestKept || (v == bestKept && best >= 0 && used[best] >= rowsOf[best]))
                best = x, bestKept = v;
        }
        if (best >= 0 && used[best] < rowsOf[best]) {
            join(e, best);
            bound += bestKept;
            continue;
        }
        // The best chain from e, by relaxing gains until none rises (no chain can gain by going
        // round a loop: the assignment so far is the best).
        for (int x = 0; x < kinds; ++x) gainKind[x] = kNone;
        // A ring of kinds + 1 places; each kind waits in it at most once.
        const int ring = kinds + 1;
        int head = 0, tail = 0;
        for (int x = 0; x < kinds; ++x) waiting[x] = 0;
        for (int j = 0; j < rowCount[e]; ++j) {
            const int x = rowKind[e * k + j];
            gainKind[x] = rowKept[e * k + j];
            viaKind[x] = e;
            queue[tail++] = x;
            waiting[x] = 1;
        }
        while (head != tail) {
            const int x = queue[head];
            head = head + 1 == ring ? 0 : head + 1;
            waiting[x] = 0;
            for (int i = 0; i < used[x]; ++i) {
                const int r = members[x * memberCap_ + i];
                const int g = gainKind[x] - kept(r, x);
                for (int j = 0; j < rowCount[r]; ++j) {
                    const int y = rowKind[r * k + j];
                    const int gy = g + rowKept[r * k + j];
                    if (y == x || gy <= gainKind[y]) continue;
                    gainKind[y] = gy;
                    viaKind[y] = r;
                    if (!waiting[y]) {
                        waiting[y] = 1;
                        queue[tail] = y;
                        tail = tail + 1 == ring ? 0 : tail + 1;
                    }
                }
            }
        }
        // The chain ends at a kind with a row to spare, or at a row that gives its kind up.
        int gain = 0, endKind = -1, endRow = -1;
        for (int x = 0; x < kinds; ++x) {
            if (gainKind[x] == kNone) continue;
            if (used[x] < rowsOf[x] && gainKind[x] > gain)
                gain = gainKind[x], endKind = x, endRow = -1;
            for (int i = 0; i < used[x]; ++i) {
                const int r = members[x * memberCap_ + i];
                const int g = gainKind[x] - kept(r, x);
                if (g > gain) gain = g, endKind = -1, endRow = r;
            }
        }
        if (gain <= 0) continue;
        bound += gain;
        // Walk the chain back to e: each row leaves its kind for the next one along.
        int r = endRow, x = endKind;
        if (r >= 0) {
            x = matched[r];
            leave(r);
        }
        for (int steps = 0; steps <= rows; ++steps) {
            const int from = viaKind[x];
            const int next = from == e ? -1 : matched[from];
            if (from != e) leave(from);
            join(from, x);
            if (next < 0) break;
            x = next;
        }
    }
    return Goods(s) - bound;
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
        board += MixBits(sum);
    }
    uint64_t h = board;
    for (size_t i = tail_; i < bytes_; i += 8) {
        uint64_t w = 0;
        std::memcpy(&w, s + i, std::min<size_t>(8, bytes_ - i));
        h = MixBits(h ^ w);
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

}  // namespace jam::game::goods
