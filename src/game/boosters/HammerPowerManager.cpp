/*
 * Takes a set number of front goods of one kind off the shelves and, after a delay, pays for them.
 * ChooseGoods makes the pick for both CanApply and the strike itself, so a strike follows the same
 * rules that enabled it, applied to the board of that moment. Each strike puts a number in
 * pending_, and whoever removes that number, the timer or FinishEffect, makes the payout.
 * EffectStarted and EffectEnded are called once per strike and must stay paired.
 */
#include "game/boosters/HammerPowerManager.h"

#include <algorithm>
#include <map>

#include "game/goods/GoodsBot.h"
#include "game/goods/GoodsSim.h"

#include "game/board/ObjectSlotGroupsManager.h"
#include "game/flow/GameManager.h"
#include "game/goods/CoinsManager.h"
#include "game/goods/ComboManager.h"
#include "game/goods/DragObject.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/ObjectContainerManager.h"
#include "meta/progress/PrefKeys.h"
#include "platform/tween/Tweens.h"

using jam::game::board::ObjectSlotGroupsManager;
using jam::game::goods::CoinsManager;
using jam::game::goods::ComboManager;
using jam::game::goods::DragObject;
using jam::game::goods::GoodsBot;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::GoodsSim;
using jam::game::goods::ObjectContainerManager;

namespace Managers = jam::game::flow::Managers;

namespace jam::game::boosters {

HammerPowerManager::HammerPowerManager() : Booster(jam::meta::keys::FreeHammers, 5) {}

void HammerPowerManager::Awake() {
    Booster::Awake();
    jam::RegisterFirstInstance(Instance, this);
}

bool HammerPowerManager::Applies() const {
    return GoodsGridCreator::Instance && ObjectContainerManager::Instance;
}

bool HammerPowerManager::CanApply() const {
    return !ChooseGoods().empty();
}

// Three alike in front, but their goods would leave the waiting area full: no room.
std::string HammerPowerManager::Unavailable() const {
    auto* m = ObjectContainerManager::Instance.get();
    return m && m->HasAnySameIDObjects(countOfSameObjectsToRemove) ? "NO ROOM" : "NO TRIPLE";
}

std::vector<DragObject*> HammerPowerManager::ChooseGoods() const {
    auto* m = ObjectContainerManager::Instance.get();
    const int count = countOfSameObjectsToRemove;
    // A count of zero or less has to stop here: every kind would pass the tests below with no
    // goods picked.
    if (!m || count <= 0 || !m->HasAnySameIDObjects(count)) return {};
    const auto fronts = m->GetAllCurrentObjects();
    std::map<int, int> seen;
    for (auto* d : fronts) ++seen[d->objectID];
    auto has = [](const std::vector<int>& v, int id) {
        return std::find(v.begin(), v.end(), id) != v.end();
    };
    // The kinds with enough goods in front, in the order the hammer tries them.
    std::vector<int> order;
    // Starts at the current vehicle, with a negative index raised to 0. Example for a count of 3:
    // fronts 5, 5, 5, 2, 7, 7, 7 and vehicles asking for 2, then 7, give the order 7, 5. Kind 2
    // has one good and drops out, 7 comes from the queue, and 5 is added by the loop over the
    // fronts.
    if (auto* q = ObjectSlotGroupsManager::Instance.get())
        for (size_t i = static_cast<size_t>(std::max(0, q->currentObjectSlotGroupIndex));
             i < q->ObjectSlotGroups.size(); ++i)
            if (auto* v = q->ObjectSlotGroups[i].get();
                v && seen[v->CanContainObjectOfObjectID] >= count &&
                !has(order, v->CanContainObjectOfObjectID))
                order.push_back(v->CanContainObjectOfObjectID);
    for (auto* d : fronts)
        if (seen[d->objectID] >= count && !has(order, d->objectID)) order.push_back(d->objectID);
    // The board once everything under way has arrived, and where each good stands in it.
    GoodsSim now;
    GoodsBot::Places where;
    const bool read =
        GoodsBot::ReadBoard(now, [&](GoodsSim&, const GoodsBot::Places& p) { where = p; });
    // The first kind whose removal does not fail in the simulation wins, so the order built above
    // decides between kinds that would all fit.
    for (int id : order) {
        std::vector<DragObject*> goods;
        std::vector<std::pair<int, int>> places;
        for (auto* d : fronts)
            if (d->objectID == id && static_cast<int>(goods.size()) < count) {
                goods.push_back(d);
                if (auto it = where.find(d); it != where.end())
                    places.emplace_back(it->second.shelf, it->second.container);
            }
        if (!read) return goods;  // no queue to seat them in
        // Each trial works on its own copy, so a kind that fails leaves the board unchanged for
        // the next one.
        GoodsSim after = now;
        after.TakeFronts(places);
        if (!after.failed) return goods;
    }
    // Every kind failed its trial; CanApply reads the empty list as a refusal.
    return {};
}

static void MoveDidPerformed() {
    if (auto* g = Managers::GameManager::Instance.get()) g->MoveDidPerformed();
}

void HammerPowerManager::OnFreePress() {
    MoveDidPerformed();
    // The move has been reported by now either way, but a free use is spent only when goods were
    // really taken.
    if (!RemoveAnySameThreeObjects()) return;
    ConsumeFree();
    UpdateUI();
}

void HammerPowerManager::FreeHammerWatchVideoDidComplete() {
    MoveDidPerformed();
    RemoveAnySameThreeObjects();
}

bool HammerPowerManager::RemoveAnySameThreeObjects() {
    auto* m = ObjectContainerManager::Instance.get();
    const auto goods = ChooseGoods();
    if (!m || goods.empty()) return false;
    m->RemoveAllObjects(goods);
    // Opened only after the early return, because a strike that takes nothing has no payout to
    // close it.
    EffectStarted();
    if (auto* strike = hammerStrike.get()) {
        strike->SetActive(true);
        strike->transform.localScale = {1.6f, 1.6f, 1};
        jam::Tweens::Scale(strike, 1.f, 0.25f);
    }
    // The number ties the delayed call to this strike, so several strikes can wait at once and
    // each is paid separately.
    const int strike = ++strikes_;
    pending_.push_back(strike);
    // The callback holds a Ref and tests it, since this manager may be gone when the delay ends.
    jam::Ref<HammerPowerManager> self(this);
    Invoke(hammerObjectsRemoveDuration, [self, strike] {
        auto* h = self.get();
        if (!h) return;
        auto it = std::find(h->pending_.begin(), h->pending_.end(), strike);
        if (it == h->pending_.end()) return;  // paid early
        h->pending_.erase(it);
        h->OnAnySameNameObjectsRemoved();
    });
    return true;
}

void HammerPowerManager::FinishEffect() {
    // The number is erased before its payout, so the timer still to fire finds nothing and does
    // not pay again.
    while (!pending_.empty()) {
        pending_.erase(pending_.begin());
        OnAnySameNameObjectsRemoved();
    }
}

// Settles one strike. The amount is read from countOfSameObjectsToRemove now and not stored with
// the strike, so that field must not change while a strike is pending.
void HammerPowerManager::OnAnySameNameObjectsRemoved() {
    if (auto* strike = hammerStrike.get()) strike->SetActive(false);
    if (auto* combo = ComboManager::Instance.get()) combo->IncrementCombo();
    auto* creator = GoodsGridCreator::Instance.get();
    if (auto* coins = CoinsManager::Instance.get())
        coins->IncrementCoins(creator ? creator->GridCenter.get() : nullptr,
                              static_cast<float>(countOfSameObjectsToRemove));
    if (creator) creator->OnAllContainersCurrentObjectRemoved(countOfSameObjectsToRemove);
    EffectEnded();
}

}  // namespace jam::game::boosters
