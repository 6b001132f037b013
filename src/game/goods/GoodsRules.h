#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/goods/GoodsSim.h"

namespace jam::game::goods {

// The goods-sort rules of GoodsSim on a compact state, for the search core (game/solver/Search.h).
//
// A container only ever gains a good at its free front, and the good must leave before another
// can come, so its stack is always one optional moved-in good over a suffix of the stack it had
// when the board was read. A container is therefore two bytes: how many of its own goods have
// gone, and what stands in front (nothing, its own next good, or a moved-in good of some kind).
// After the containers come the vehicle at the pick point, its seats taken, the goods on the
// shelves and how many goods of each kind wait. Shelves with as many containers are
// interchangeable, and so are the containers of one shelf: the hash sorts both away.
class GoodsRules {
public:
    struct Move {
        uint8_t from = 0;  // container index over the whole board
        uint8_t to = 0;    // container index, or kTap: tap the front of a shelf of equals
    };
    static constexpr uint8_t kTap = 0xff;

    explicit GoodsRules(const GoodsSim& board);

    // False when the board cannot be encoded (more than 253 kinds of goods or 255 containers);
    // the search then has nothing to work on.
    bool ok() const { return ok_; }

    size_t StateBytes() const { return bytes_; }
    void Start(uint8_t* s) const;
    void Moves(const uint8_t* s, std::vector<Move>& out) const;
    bool Apply(uint8_t* s, const Move& m) const;
    bool Won(const uint8_t* s) const { return Vehicle(s) >= static_cast<int>(vehicleKind_.size()); }
    int LowerBound(const uint8_t* s) const;
    uint64_t Hash(const uint8_t* s) const;
    int Score(const uint8_t* s) const;

    // What a board shows beside its fronts, for judging it as a person would.
    int VehicleAt(const uint8_t* s) const { return Vehicle(s); }
    int GoodsLeft(const uint8_t* s) const { return Goods(s); }
    int Waiting(const uint8_t* s) const {
        int n = 0;
        for (size_t k = 0; k < ids_.size(); ++k) n += s[tail_ + 5 + k];
        return n;
    }
    int WaitingCapacity() const { return waitingCapacity_; }
    int Containers() const { return static_cast<int>(stacks_.size()); }
    int ShelfOf(int container) const { return shelfOf_[container]; }
    // The kind standing in a container's front (-1: none), its own goods still behind that
    // front, and the kind vehicle v takes.
    int FrontOf(const uint8_t* s, int container) const { return FrontKind(s, container); }
    int Behind(const uint8_t* s, int container) const {
        const int left = static_cast<int>(stacks_[container].size()) - s[2 * container];
        return s[2 * container + 1] == kOwn ? left - 1 : left;
    }
    int VehicleKind(int v) const {
        return v >= 0 && v < static_cast<int>(vehicleKind_.size()) ? vehicleKind_[v] : -1;
    }

    GoodsSim::Move ToSim(const Move& m) const;
    std::optional<Move> FromSim(const GoodsSim::Move& m) const;

private:
    // Front byte of a container.
    static constexpr uint8_t kFree = 0, kOwn = 1, kMovedIn = 2;  // kMovedIn + kind

    int Vehicle(const uint8_t* s) const { return s[tail_] | (s[tail_ + 1] << 8); }
    int Goods(const uint8_t* s) const { return s[tail_ + 3] | (s[tail_ + 4] << 8); }
    int FrontKind(const uint8_t* s, int c) const;
    bool RowSame(const uint8_t* s, int shelf) const;
    bool RemoveRow(uint8_t* s, int shelf) const;
    int FrontsBound(const uint8_t* s) const;

    bool ok_ = true;
    size_t bytes_ = 0;
    size_t tail_ = 0;          // offset of the vehicle, seats, waiting total, goods, waiting counts
    int waitingCapacity_ = 0;  // 0: the waiting area never runs full
    int kmax_ = 1;             // most containers on one shelf
    bool uniform_ = true;      // every shelf has kmax_ containers
    mutable std::vector<int> scratch_;
    mutable std::vector<uint8_t> scratchKind_, scratchKept_, scratchCount_;
    mutable std::vector<int> scratchMatch_;
    int memberCap_ = 1;                         // most rows one kind can have
    std::vector<int> ids_;                      // kind index to goods identifier
    std::vector<std::vector<uint8_t>> stacks_;  // each container's stack when read, front first
    std::vector<uint64_t> suffix_;  // [suffixFirst_[container] + gone]: what is left in it
    std::vector<int> suffixFirst_;
    uint64_t frontKey_[256] = {};
    uint64_t shelfSalt_[9] = {};  // by the shelf's number of containers
    std::vector<int> shelfOf_, indexInShelf_;
    std::vector<int> shelfFirst_;  // first container of each shelf; one past the end last
    std::vector<uint8_t> startFront_;
    std::vector<uint8_t> startDepth_;
    std::vector<int> vehicleKind_, vehicleSeats_;
    int startVehicle_ = 0, startSeats_ = 0, startGoods_ = 0;
    std::vector<int> startWaiting_;  // per kind
};

}  // namespace jam::game::goods
