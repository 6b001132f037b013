/*
 * Watches the goods board and the seats after each step, reading the live objects and handing back
 * the first breach in words. Conserved compares the goods, counted by kind, with a baseline taken
 * once the level has goods, and starts a new one when the board changes. OnePlace and SeatsMatch
 * map goods to stacks and seats to movers, then hold that against the state each object claims.
 * Both first fold what they read into a hash and stop if it equals the last one, so a breach on an
 * unchanged board is reported once.
 */
#include <algorithm>
#include <map>
#include <unordered_map>

#include "game/board/ObjectSlot.h"
#include "game/board/ObjectSlotGroupManager.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/WaitingSlot.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/boosters/ReCreateAllObjectsPowerManager.h"
#include "game/cars/PlayerSlotMovement.h"
#include "game/goods/DragObject.h"
#include "game/goods/GSPlayerSlotMovement.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "platform/core/Object.h"
#include "soak/BoardChecks.h"
#include "soak/Screen.h"

namespace jam::soak {

namespace {

using jam::game::board::ObjectSlot;
using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::PlayerSlotMovementStat;
using jam::game::board::SlotStat;
using jam::game::board::WaitingSlot;
using jam::game::board::WaitingSlotsManager;
using jam::game::boosters::ReCreateAllObjectsPowerManager;
using jam::game::cars::PlayerSlotMovement;
using jam::game::goods::DragObject;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::GSPlayerSlotMovement;
using jam::game::goods::ObjectContainer;
using Phase = DragObject::Phase;

// The goods board in play: its creator, and the goods of its level.
GoodsGridCreator* Board() {
    // A creator whose object is not active in the hierarchy counts as no board, so callers need
    // only a null test.
    auto* g = GoodsGridCreator::Instance.get();
    return g && g->gameObject().activeInHierarchy() ? g : nullptr;
}

// Words for OnePlace's messages. With no default case, a compiler that warns of unhandled
// enumerators points at a phase added later, which until then reads as "?".
const char* PhaseName(Phase p) {
    switch (p) {
        case Phase::Resting:
            return "resting";
        case Phase::Dragged:
            return "held";
        case Phase::Travelling:
            return "travelling";
        case Phase::Settling:
            return "settling";
        case Phase::Removing:
            return "leaving";
        case Phase::Removed:
            return "removed";
    }
    return "?";
}

// Goods by kind: count[id], kinds 0..999 as level files allow.
using KindCounts = std::vector<int>;

// Lists the kinds present in rising id order: six goods of kind 3 and nine of kind 12 read "3x6
// 12x9".
std::string Kinds(const KindCounts& m) {
    std::string s;
    for (size_t id = 0; id < m.size(); ++id)
        if (m[id]) s += (s.empty() ? "" : " ") + std::to_string(id) + "x" + std::to_string(m[id]);
    return s;
}

// Folds v into the running hash h. The result depends on the order of the calls, so callers must
// walk their objects in the same order each step. The added constant makes even v = 0 change a
// hash of 0, and unsigned overflow simply wraps.
uint64_t Mix(uint64_t h, uint64_t v) {
    return (h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2))) * 0x100000001b3ull;
}

// The level's goods keep their number, kind by kind, from the level's start to its end:
// on the shelves, held, travelling, waiting, seated or gone with a full vehicle, nothing else.
// While the shuffle has them off the board they are counted again once it has dealt them;
// a shuffle that found nothing to take may deal a new board.
class Conserved : public Check {
public:
    Conserved() : Check("goods-conserved") {}
    std::string After(const StepInfo&) override {
        GoodsGridCreator* board = Board();
        // Another board object, or none, drops the old baseline. With a board, the same step goes
        // on and can take the new one.
        if (!board || level_.get() != &board->gameObject()) {
            level_ = board ? &board->gameObject() : nullptr;
            has_ = false;
            shuffling_ = false;
            if (!board) return {};
        }
        auto* shuffle = ReCreateAllObjectsPowerManager::Instance.get();
        const bool shuffling = shuffle && shuffle->isRunning();
        // The flag outlives the shuffle, so the first count afterwards knows that the goods were
        // dealt again.
        if (shuffling) {
            shuffling_ = true;
            return {};
        }
        // With no goods to count there is nothing to judge. shuffling_ stays set on this path, so
        // the shuffle is still remembered at the next step that has goods.
        if (!Count(now_)) return {};
        // TotalObjects tells a new deal from a reshuffle: with total_ at 60, a board of 72 after
        // the shuffle becomes the new baseline, while one still at 60 must match start_ kind by
        // kind.
        if (!has_ || (shuffling_ && board->TotalObjects != total_)) {
            start_ = now_;
            total_ = board->TotalObjects;
            has_ = true;
            shuffling_ = false;
            return {};
        }
        const bool afterShuffle = shuffling_;
        shuffling_ = false;
        if (now_ == start_) return {};
        std::string s = std::string(afterShuffle ? "after a shuffle, " : "") +
                        "the level's goods " + Kinds(now_) + " differ from its start " +
                        Kinds(start_);
        start_ = now_;  // reported once
        return s;
    }

private:
    // Fills one count per kind and tells whether any good was counted. Ids outside 0 to 999 are
    // left out, which also keeps the index within the vector.
    static bool Count(KindCounts& out) {
        out.assign(1000, 0);
        bool any = false;
        for (DragObject* d : Goods())
            if (d->objectID >= 0 && d->objectID < 1000) {
                ++out[static_cast<size_t>(d->objectID)];
                any = true;
            }
        return any;
    }
    jam::Ref<jam::Object> level_;
    bool has_ = false, shuffling_ = false;
    // TotalObjects when the baseline was last taken afresh; reporting a difference moves start_
    // but not this.
    int total_ = 0;
    KindCounts start_, now_;
};

// Each good is in one place: in the stack of exactly one container while it rests, is held,
// settles or flies home; in none once it travels to another front or has left the shelf; and
// a good that has left is on its way to, or on, one seat or waiting slot (or waits for one).
class OnePlace : public Check {
public:
    OnePlace() : Check("goods-one-place") {}
    std::string After(const StepInfo&) override {
        GoodsGridCreator* board = Board();
        if (!board) return {};
        // The same stacks and goods as after the last step: the same answer.
        uint64_t h = 0;
        // Hashes what the verdict rests on: which good lies in which container, then each good's
        // phase and parent. The addresses serve only as numbers to compare between steps.
        for (auto* shelf : board->Shelves())
            for (auto& c : shelf->ObjectContainers)
                if (c)
                    for (auto& d : c->Objects)
                        h = Mix(h, reinterpret_cast<uintptr_t>(d.get()) ^
                                       reinterpret_cast<uintptr_t>(c.get()));
        for (DragObject* d : Goods())
            h = Mix(h, reinterpret_cast<uintptr_t>(d) ^ static_cast<uint64_t>(d->phase()) ^
                           (reinterpret_cast<uintptr_t>(d->parentObjectContainer.get()) << 3));
        if (h == seen_) return {};
        // Stored before the rules are tested, so a breach found below is not reported again until
        // a stack, a phase or a parent changes.
        seen_ = h;
        stacks_.clear();
        for (auto* shelf : board->Shelves())
            for (auto& c : shelf->ObjectContainers)
                if (c)
                    for (auto& d : c->Objects)
                        if (auto* g = d.get()) {
                            // Each appearance adds one, even a second one in the same stack. Only
                            // the last container is kept, which is enough, as the parent test
                            // below is reached only with a count of 0 or 1.
                            auto& e = stacks_[g];
                            ++e.count;
                            e.container = c.get();
                        }
        for (DragObject* d : Goods()) {
            auto it = stacks_.find(d);
            const int in = it == stacks_.end() ? 0 : it->second.count;
            const Phase p = d->phase();
            const std::string what = d->gameObject().name + " (" + PhaseName(p) + ")";
            if (in > 1) return what + " is in " + std::to_string(in) + " stacks at once";
            // Removed goods must be out of the stacks, while a Removing one may still be in one or
            // already in none.
            if (in == 1 && (p == Phase::Removed))
                return what + " has left its shelf but is still in a stack";
            // A good resting in the stack of A whose parent is B is reported here; one that is
            // leaving is let be.
            if (in == 1 && d->parentObjectContainer.get() != it->second.container &&
                p != Phase::Removing)
                return what + " is in the stack of a container it does not belong to";
            // Travelling, Removing and Removed goods may be in no stack. A travelling good that is
            // in one, as on a flight home, has already passed the parent test above.
            if (in == 0 && (p == Phase::Resting || p == Phase::Dragged || p == Phase::Settling))
                return what + " is in no stack";
        }
        return {};
    }

private:
    struct In {
        int count = 0;
        const ObjectContainer* container = nullptr;
    };
    // Keyed by raw address and rebuilt on each pass that gets beyond the hash test, so no entry is
    // read in a later step, when its good may be gone.
    std::unordered_map<const DragObject*, In> stacks_;
    uint64_t seen_ = 0;
};

// Seats and waiting slots agree with what travels to them: a reserved one has exactly one
// mover on its way to it, an occupied one exactly one mover on it, an empty one none; goods
// and cars alike.
class SeatsMatch : public Check {
public:
    SeatsMatch() : Check("seats-match") {}
    std::string After(const StepInfo&) override {
        auto* queue = ObjectSlotGroupsManager::Instance.get();
        auto* waiting = WaitingSlotsManager::Instance.get();
        // One manager is enough to go on; the slots of the missing one are skipped.
        if (!queue && !waiting) return {};
        const auto goodsMovers = jam::Object::FindComponents<GSPlayerSlotMovement>();
        const auto carMovers = jam::Object::FindComponents<PlayerSlotMovement>();
        // Nothing moved on or sat down since the last step: the same answer.
        uint64_t h = 0;
        // Hashes one mover with its state and both targets. The different shifts keep the two
        // targets apart, so an address moving from one role to the other changes the hash.
        auto mover = [&h](const void* m, PlayerSlotMovementStat s, const void* seat,
                          const void* slot) {
            h = Mix(h, reinterpret_cast<uintptr_t>(m) ^ static_cast<uint64_t>(s) ^
                           (reinterpret_cast<uintptr_t>(seat) << 1) ^
                           (reinterpret_cast<uintptr_t>(slot) << 2));
        };
        for (auto* m : goodsMovers)
            mover(m, m->playerSlotMovementStat, m->TargetSlot.get(), m->TargetWaitingSlot.get());
        for (auto* m : carMovers)
            mover(m, m->playerSlotMovementStat, m->TargetSlot.get(), m->TargetWaitingSlot.get());
        // The slots' own states are hashed too, since one can change while no mover does.
        if (queue)
            for (auto& g : queue->ObjectSlotGroups)
                if (g)
                    for (auto& seat : g->objectSlots)
                        if (seat) h = Mix(h, static_cast<uint64_t>(seat->slotStat));
        // The added 7 makes a waiting slot's state count differently from the same state on a
        // seat.
        if (waiting)
            for (auto& w : waiting->waitingSlots)
                if (w) h = Mix(h, static_cast<uint64_t>(w->slotStat) + 7);
        if (h == seen_) return {};
        seen_ = h;
        // All claims must be in before the first Compare, or an occupied seat whose mover has not
        // been read yet would be reported as having nobody on it.
        claims_.clear();
        for (auto* m : goodsMovers)
            if (std::string b = Claim(m->playerSlotMovementStat, m->TargetSlot.get(),
                                      m->TargetWaitingSlot.get(), m->gameObject().name);
                !b.empty())
                return b;
        // Cars claim in the same map as goods, so a good and a car bound for one seat show up as
        // two claims.
        for (auto* m : carMovers)
            if (std::string b = Claim(m->playerSlotMovementStat, m->TargetSlot.get(),
                                      m->TargetWaitingSlot.get(), m->gameObject().name);
                !b.empty())
                return b;
        if (queue)
            for (auto& g : queue->ObjectSlotGroups)
                if (g)
                    for (size_t i = 0; i < g->objectSlots.size(); ++i)
                        if (auto* seat = g->objectSlots[i].get())
                            if (std::string b = Compare(
                                    seat, seat->slotStat,
                                    g->gameObject().name + " seat " + std::to_string(i + 1));
                                !b.empty())
                                return b;
        if (waiting)
            for (size_t i = 0; i < waiting->waitingSlots.size(); ++i)
                if (auto* w = waiting->waitingSlots[i].get())
                    if (std::string b =
                            Compare(w, w->slotStat, "waiting slot " + std::to_string(i + 1));
                        !b.empty())
                        return b;
        return {};
    }

private:
    // The movers that name one seat or slot as their target: those not yet placed, those placed,
    // and their names joined for the message.
    struct Claims {
        int reserving = 0, on = 0;
        std::string who;
    };
    // Books one mover on the target its state calls for: the seat for the three slot states, the
    // waiting slot for the three waiting ones. It returns a message only when that target is null.
    // Movers in other states book nothing.
    std::string Claim(PlayerSlotMovementStat s, const ObjectSlot* seat, const WaitingSlot* slot,
                      const std::string& who) {
        using S = PlayerSlotMovementStat;
        const void* target = nullptr;
        bool on = false;
        switch (s) {
            // A mover that has reached its seat still counts as reserving it until it is placed.
            case S::OnWayToSlot:
            case S::ReachedSlot:
                target = seat;
                break;
            case S::PlacedOnSlot:
                target = seat;
                on = true;
                break;
            case S::OnWayToWaitingSlot:
            case S::ReachedWaitingSlot:
                target = slot;
                break;
            case S::PlacedOnWaitingSlot:
                target = slot;
                on = true;
                break;
            default:
                return {};
        }
        if (!target) return who + " is bound for a seat or waiting slot that no longer exists";
        Claims& c = claims_[target];
        (on ? c.on : c.reserving)++;
        if (!c.who.empty()) c.who += " and ";
        c.who += who;
        return {};
    }
    // Holds a slot's state against its claims, double claims first: one mover on it and one on its
    // way make 2, which is reported whatever the state. With a single claim, Occupied passes
    // whether the mover is placed or still arriving, Empty fails either way, and Reserved fails
    // only if the mover is already placed.
    std::string Compare(const void* slot, SlotStat stat, const std::string& what) {
        auto it = claims_.find(slot);
        const Claims c = it == claims_.end() ? Claims{} : it->second;
        if (c.on + c.reserving > 1) return what + " is taken by " + c.who + " at once";
        if (stat == SlotStat::Occupied && c.on + c.reserving == 0)
            return what + " is occupied, but nobody sits there";
        if (stat == SlotStat::Empty && c.on + c.reserving > 0)
            return what + " is empty, but " + c.who + " is " + (c.on ? "on it" : "bound for it");
        if (stat == SlotStat::Reserved && c.on > 0)
            return what + " is only reserved, but " + c.who + " is on it";
        return {};
    }
    // Seats and waiting slots are distinct objects, so one map keyed by address serves both.
    std::unordered_map<const void*, Claims> claims_;
    uint64_t seen_ = 0;
};

}  // namespace

// The three share no state, so their order here decides only where they stand in the list.
void AddGoodsChecks(std::vector<std::unique_ptr<Check>>& out) {
    out.push_back(std::make_unique<Conserved>());
    out.push_back(std::make_unique<OnePlace>());
    out.push_back(std::make_unique<SeatsMatch>());
}

}  // namespace jam::soak
