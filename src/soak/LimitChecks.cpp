/*
 * Watches the limits on play: the move budget, the frozen countdown and the free uses of boosters.
 * Apart from the test for negative moves, a verdict compares this step with state kept from
 * earlier ones, so a check that was just reset first needs a step to learn from. SpentOnEffect
 * reads the stored uses in Begin; then each After notes which effects show in the game and matches
 * drops in the uses to effects close to them in time.
 */
#include <cmath>
#include <map>
#include <unordered_map>

#include "game/board/WaitingSlotsManager.h"
#include "game/boosters/ReCreateAllObjectsPowerManager.h"
#include "game/cars/CarController.h"
#include "game/flow/MovesManager.h"
#include "game/flow/TimeManager.h"
#include "game/flow/Timer.h"
#include "game/goods/DragObject.h"
#include "game/grid/DragRigidbody.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "soak/LimitChecks.h"
#include "soak/Screen.h"

namespace jam::soak {

namespace {

using jam::game::flow::MovesManager;
using jam::game::flow::TimeManager;
using jam::game::goods::DragObject;
namespace keys = jam::meta::keys;

// A move past the budget is never taken: the moves left never go below zero, and once the
// budget is spent no good is taken in hand and no seat is held until a continuation adds moves.
class MovesBudget : public Check {
public:
    MovesBudget() : Check("moves-within-budget") {}
    std::string After(const StepInfo&) override {
        auto* mm = MovesManager::Instance.get();
        if (!mm || !mm->gameObject().activeInHierarchy()) {
            // Forgets the spent budget, so play that starts later is not judged by it.
            spent_ = false;
            return {};
        }
        if (mm->MovesRemaining < 0)
            return "the moves left went below zero (" + std::to_string(mm->MovesRemaining) + ")";
        const bool spent = mm->isOutOfMoves();
        std::string broke;
        // Both the last step and this one must end out of moves, so the step that uses up the
        // budget is not judged.
        if (spent_ && spent) {
            for (DragObject* d : Goods())
                if (d->phase() == DragObject::Phase::Dragged) {
                    broke = d->gameObject().name + " was taken in hand with no move left";
                    break;
                }
            if (broke.empty())
                for (auto* seat : jam::Object::FindComponents<jam::game::grid::DragRigidbody>())
                    if (seat->isHeld()) {
                        broke = seat->gameObject().name + " was picked up with no move left";
                        break;
                    }
        }
        spent_ = spent;
        return broke;
    }

private:
    bool spent_ = false;
};

// The countdown never runs while frozen.
class Frozen : public Check {
public:
    Frozen() : Check("countdown-frozen") {}
    std::string After(const StepInfo&) override {
        auto* tm = TimeManager::Instance.get();
        auto* timer = tm ? tm->timer.get() : nullptr;
        if (!timer) {
            // Drops the old reading, which must not be compared with a timer that appears later.
            was_ = false;
            return {};
        }
        std::string broke;
        // The last step must have ended frozen too, since the clock may have run in this step
        // before the freeze set in. A fall from 30.0 to 29.98 is reported; a fall within 0.0001 s
        // passes, and so does a rise.
        if (was_ && tm->timeFreezed && timer->timer < before_ - 1e-4f)
            broke = "the countdown ran from " + std::to_string(before_) + " s to " +
                    std::to_string(timer->timer) + " s while frozen";
        was_ = tm->timeFreezed;
        // Renewed each step, so the fall measured is that of one step and not of the whole freeze.
        before_ = timer->timer;
        return broke;
    }

private:
    bool was_ = false;
    float before_ = 0;
};

// A booster's free use is spent only when its effect happens: the hammer's goods leave, the
// stick's goods change, the shuffle runs, slots open, the clock freezes, a hint ring shows.
class SpentOnEffect : public Check {
public:
    static constexpr double kWindow = 1.5;  // seconds between the spend and its effect

    SpentOnEffect() : Check("booster-spent-on-effect") {}
    // Must run before the first After: it fills boosters_, which Observe indexes without a size
    // test, and sets the counts from which the first drop is measured.
    void Begin() override { Read(); }
    std::string After(const StepInfo& s) override {
        // Comes first, so that an effect seen in the same step as its spend counts.
        Observe(s.time);
        auto& store = jam::Engine::Current().Service<jam::PrefStore>();
        std::string broke;
        for (Booster& b : boosters_) {
            // A key missing from the store reads as -1, so a key that appears or goes is not taken
            // for a spend.
            const int n = store.HasKey(b.key) ? store.GetInt(b.key) : -1;
            if (b.uses >= 0 && n >= 0 && n < b.uses) {
                // A drop, say from 3 to 2, opens a spend only if no effect was seen in the last
                // 1.5 s: an effect at 10.0 covers a spend at 11.0 but not one at 12.0.
                if (s.time - b.effect > kWindow) b.spent = s.time;
            }
            b.uses = n;
            // A later effect closes the spend: spent at 20.0 and seen at 20.8 is a match. Without
            // one, the first step past 21.5 reports it.
            if (b.spent >= 0 && b.effect >= b.spent - kWindow) b.spent = -1;
            if (b.spent >= 0 && s.time - b.spent > kWindow && broke.empty())
                broke = std::string(b.key) + " was spent at " +
                        std::to_string(b.spent).substr(0, 7) + " s, but the " + b.name +
                        " did nothing";
            // Closes a reported spend, or the next step would report it again.
            if (!broke.empty()) b.spent = -1;
        }
        return broke;
    }

private:
    struct Booster {
        const char* key;
        const char* name;
        int uses = -1;
        // Starts far in the past, so a spend early in the session is not taken as already matched.
        double effect = -1e9;  // when its effect was last seen
        double spent = -1;     // a spend not yet matched by its effect
    };

    // The order of this list is tied to Observe, which stamps effects by index, from 0 for the
    // hammer to 5 for the hint. A booster moved here must move there too.
    void Read() {
        boosters_ = {{keys::FreeHammers.name, "hammer"},
                     {keys::FreeChangeObjects.name, "magic stick"},
                     {keys::FreeReCreateAllObjects.name, "shuffle"},
                     {keys::FreeWaitingSlots.name, "extra slots"},
                     {keys::FreeFreezeTime.name, "freeze"},
                     {keys::FreeHint.name, "hint"}};
        auto& store = jam::Engine::Current().Service<jam::PrefStore>();
        for (Booster& b : boosters_) b.uses = store.HasKey(b.key) ? store.GetInt(b.key) : -1;
    }

    // Stamps the current time on each booster whose effect shows now, spent or not; After does the
    // matching.
    void Observe(double now) {
        int leaving = 0;
        bool changed = false;
        // The engine keeps its goods in a stable order: a good at the same place with another
        // kind has changed kind.
        const auto& goods = Goods();
        // Also guards the index below, as kinds_ still has the size of the last step.
        const bool same = goods.size() == kinds_.size();
        for (size_t i = 0; i < goods.size(); ++i) {
            const DragObject* d = goods[i];
            const auto p = d->phase();
            if (p == DragObject::Phase::Removing || p == DragObject::Phase::Removed) ++leaving;
            if (same && kinds_[i].first == d && kinds_[i].second != d->objectID) changed = true;
        }
        kinds_.resize(goods.size());
        for (size_t i = 0; i < goods.size(); ++i) kinds_[i] = {goods[i], goods[i]->objectID};
        // The hammer shows as at least three more goods leaving than a step ago: from 2 to 5
        // counts, from 2 to 4 does not.
        if (leaving >= leaving_ + 3) boosters_[0].effect = now;
        leaving_ = leaving;
        if (changed) boosters_[1].effect = now;
        if (auto* r = jam::game::boosters::ReCreateAllObjectsPowerManager::Instance.get();
            r && r->isRunning())
            boosters_[2].effect = now;
        if (auto* w = jam::game::board::WaitingSlotsManager::Instance.get()) {
            const size_t n = w->waitingSlots.size();
            // Growth counts only on the same manager object, since another one may simply start
            // with more slots.
            if (slotsLevel_.get() == &w->gameObject() && n > slots_) boosters_[3].effect = now;
            slotsLevel_ = &w->gameObject();
            slots_ = n;
        }
        if (auto* tm = TimeManager::Instance.get(); tm && tm->timeFreezed)
            boosters_[4].effect = now;
        // One lit highlight is enough, so the search stops at the first.
        for (auto* car : jam::Object::FindComponents<jam::game::cars::CarController>())
            if (car->Highlight && car->Highlight->activeInHierarchy()) {
                boosters_[5].effect = now;
                break;
            }
    }

    std::vector<Booster> boosters_;
    // The goods of the last step with their kinds; the pointers are only compared, not followed.
    std::vector<std::pair<const DragObject*, int>> kinds_;
    int leaving_ = 0;
    jam::Ref<jam::Object> slotsLevel_;
    size_t slots_ = 0;
};

}  // namespace

void AddLimitChecks(std::vector<std::unique_ptr<Check>>& out) {
    out.push_back(std::make_unique<MovesBudget>());
    out.push_back(std::make_unique<Frozen>());
    out.push_back(std::make_unique<SpentOnEffect>());
}

}  // namespace jam::soak
