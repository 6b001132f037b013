#include "game/boosters/ReCreateAllObjectsPowerManager.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/goods/DragObject.h"
#include "game/goods/GoodsBot.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "game/goods/ObjectContainerManager.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

using jam::game::goods::DragObject;
using jam::game::goods::GoodsBot;
using jam::game::goods::GoodsDeal;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::GoodsSim;
using jam::game::goods::ObjectContainer;
using jam::game::goods::ObjectContainerManager;

namespace Managers = jam::game::flow::Managers;

namespace jam::game::boosters {

namespace {

std::vector<ObjectContainer*> Containers() {
    std::vector<ObjectContainer*> out;
    if (auto* creator = GoodsGridCreator::Instance.get())
        for (auto* shelf : creator->Shelves())
            for (auto& c : shelf->ObjectContainers) out.push_back(c.get());
    return out;
}

std::vector<std::vector<int>> StacksNow() {
    std::vector<std::vector<int>> out;
    for (auto* c : Containers()) {
        std::vector<int> stack;
        if (c)
            for (auto& d : c->Objects)
                if (d) stack.push_back(d->objectID);
        out.push_back(std::move(stack));
    }
    return out;
}

// A container whose front good is in the player's hand: the shuffle leaves it as it stands,
// the good in the hand and its stack behind it, however long the finger stays down.
bool Held(const ObjectContainer* c) {
    const DragObject* f = c ? c->FrontObject() : nullptr;
    return f && f->phase() == DragObject::Phase::Dragged;
}

// Never a good without a place: with no container left to deal (every one held or on its way),
// the goods go behind the stacks that are not in the hand.
void GiveTheGoodsAPlace(std::vector<int>& depths, const std::vector<ObjectContainer*>& containers) {
    if (std::any_of(depths.begin(), depths.end(), [](int d) { return d > 0; })) return;
    for (size_t i = 0; i < containers.size() && i < depths.size(); ++i)
        if (!Held(containers[i])) depths[i] = 1;
}

}  // namespace

ReCreateAllObjectsPowerManager::ReCreateAllObjectsPowerManager()
    : Booster(jam::meta::keys::FreeReCreateAllObjects, 5) {}

void ReCreateAllObjectsPowerManager::Awake() {
    Booster::Awake();
    jam::RegisterFirstInstance(Instance, this);
}

bool ReCreateAllObjectsPowerManager::Applies() const {
    return GoodsGridCreator::Instance && ObjectContainerManager::Instance;
}

bool ReCreateAllObjectsPowerManager::CanApply() const {
    auto* m = ObjectContainerManager::Instance.get();
    return m && !m->GetAllCurrentObjects().empty();
}

void ReCreateAllObjectsPowerManager::OnFreePress() {
    if (auto* g = Managers::GameManager::Instance.get()) g->MoveDidPerformed();
    RemoveAllCurrentObjects();
    ConsumeFree();
    UpdateUI();
}

void ReCreateAllObjectsPowerManager::ReCreateWatchVideoDidComplete() {
    if (auto* g = Managers::GameManager::Instance.get()) g->MoveDidPerformed();
    RemoveAllCurrentObjects();
}

GoodsDeal ReCreateAllObjectsPowerManager::DealNow(const std::vector<int>& depths,
                                                  std::vector<int> goods, bool emptied) const {
    GoodsDeal deal;
    deal.depths = depths;
    deal.open = open_;
    GoodsBot::ReadBoard(deal.board);
    if (emptied) {
        goods.clear();
        for (auto& shelf : deal.board.shelves)
            for (auto& c : shelf) {
                goods.insert(goods.end(), c.stack.begin(), c.stack.end());
                c.stack.clear();
                c.front = false;
            }
        deal.board.goodsOnShelves = 0;
    }
    deal.goods = std::move(goods);
    return deal;
}

void ReCreateAllObjectsPowerManager::RemoveAllCurrentObjects() {
    if (isRunning()) return;  // one re-create at a time: its passes own the shelves
    auto* creator = GoodsGridCreator::Instance.get();
    if (!creator) return;
    taken_.clear();
    depths_ = creator->GetContainerDepths();
    before_ = StacksNow();
    // A front a move inside its shelf emptied stays free in the new deal: dealt full, a board
    // whose only free front it was would take no move at all.
    open_.clear();
    for (auto* c : Containers()) open_.push_back(c && c->FrontObject() && c->isSlotEmpty());
    // The goods the passes will take, and the queue they are dealt for, as far as they can be
    // known now: each pass tries a deal of them while the shelves empty.
    planned_ = DealNow(depths_, {}, true);
    winnable_.reset();
    tries_ = 0;
    ++serial_;
    EffectStarted();
    Pass(true);
}

// Empty once no container holds a good, but those in the hand, and no good is on its way to a
// front: a good the player released over a shelf stands in no stack until it lands, and would
// land on the deal.
bool ReCreateAllObjectsPowerManager::ShelvesEmpty() const {
    for (auto* c : Containers())
        if (c && !Held(c) && (c->FrontObject() || (c->EmptySlot && c->EmptySlot->isReserved())))
            return false;
    return true;
}

void ReCreateAllObjectsPowerManager::Pass(bool first) {
    auto* m = ObjectContainerManager::Instance.get();
    // A shelf left with dimmed goods behind emptied fronts (a move inside it) shows them, so
    // the passes can take them like any other layer.
    if (auto* creator = GoodsGridCreator::Instance.get())
        for (auto* shelf : creator->Shelves()) shelf->ShowNextLayerIfFrontsGone();
    auto list = m ? m->GetAllCurrentObjects() : std::vector<DragObject*>{};
    // A good in the hand keeps its shelf's next layer back: once every other front of that
    // shelf has gone, the goods dimmed behind its emptied fronts are taken where they stand.
    if (auto* creator = GoodsGridCreator::Instance.get())
        for (auto* shelf : creator->Shelves()) {
            const auto& cs = shelf->ObjectContainers;
            if (!std::all_of(cs.begin(), cs.end(),
                             [](auto& c) { return !c || Held(c.get()) || c->isSlotEmpty(); }))
                continue;
            for (auto& c : cs)
                if (DragObject* f = c && !Held(c.get()) ? c->FrontObject() : nullptr;
                    f && f->phase() == DragObject::Phase::Resting)
                    list.push_back(f);
        }
    if (list.empty() && ShelvesEmpty()) {
        OnAllObjectsRemoved();
        return;
    }
    // Goods already on their way out are not in the list: a pass never takes a good twice,
    // and a good leaves its stack only when its flight ends, so the shelves are empty once
    // every flight is over.
    jam::Ref<ReCreateAllObjectsPowerManager> self(this);
    for (auto* d : list)
        if (auto* c = d->parentObjectContainer.get())
            c->TakeCurrentObjectToGridCenter([self](int id) {
                if (auto* r = self.get()) r->taken_.push_back(id);
            });
    // The press itself stays quick: the deals are tried by the later passes.
    if (!first) TryDeal();
    const int serial = serial_;
    Invoke(passInterval, [self, serial] {
        if (auto* r = self.get(); r && r->serial_ == serial && r->isRunning()) r->Pass(false);
    });
}

void ReCreateAllObjectsPowerManager::TryDeal() {
    if (winnable_ || tries_ >= deals || planned_.goods.empty()) return;
    ++tries_;
    winnable_ = planned_.TryWinnable(dealSpread, dealStates, jam::Random::Engine());
}

void ReCreateAllObjectsPowerManager::Deal(const GoodsDeal& deal) {
    auto* creator = GoodsGridCreator::Instance.get();
    if (!creator) return;
    // The player may have changed the board while it emptied: the deals are tried again for
    // the board as it is.
    if (!(deal == planned_)) {
        planned_ = deal;
        winnable_.reset();
        tries_ = 0;
    }
    while (!winnable_ && tries_ < deals) TryDeal();
    jam::Log::Info(winnable_ ? "Re-create: a new deal with a winning line"
                             : "Re-create: no new deal known to be winnable, the goods go back "
                               "as they stood");
    creator->PlaceObjects(winnable_ ? *winnable_ : planned_.AsBefore(before_), planned_.open);
    winnable_.reset();
}

void ReCreateAllObjectsPowerManager::OnAllObjectsRemoved() {
    jam::Log::Info("Re-create: " + std::to_string(taken_.size()) + " goods dealt again");
    if (taken_.empty()) {
        if (auto* m = ObjectContainerManager::Instance.get()) m->CreateObjects();
    } else {
        // A stack in the hand stays as it is and takes no goods.
        auto containers = Containers();
        std::vector<int> depths = depths_;
        depths.resize(containers.size(), 0);
        for (size_t i = 0; i < containers.size(); ++i)
            if (Held(containers[i])) depths[i] = 0;
        GiveTheGoodsAPlace(depths, containers);
        Deal(DealNow(depths, taken_, false));
    }
    taken_.clear();
    ++serial_;
    EffectEnded();
}

void ReCreateAllObjectsPowerManager::FinishEffect() {
    ++serial_;  // no more passes
    auto containers = Containers();
    // Goods flying into the centre arrive there now.
    for (auto* c : containers)
        if (auto* f = c ? c->FrontObject() : nullptr;
            f && f->phase() == DragObject::Phase::Removing && !f->isLeavingForVehicle())
            jam::Tweens::Kill(&f->gameObject(), true);
    // Every container whose goods are not held, on their way or leaving for a vehicle is
    // emptied at once and dealt again; the others keep what they hold.
    std::vector<int> depths(containers.size(), 0);
    for (size_t i = 0; i < containers.size(); ++i) {
        auto* c = containers[i];
        if (!c || (c->EmptySlot && c->EmptySlot->isReserved())) continue;
        if (auto* f = c->FrontObject()) {
            using P = DragObject::Phase;
            if (f->phase() == P::Dragged || f->phase() == P::Travelling ||
                f->phase() == P::Removing)
                continue;
        }
        depths[i] = i < depths_.size() ? depths_[i] : 0;
        while (DragObject* d = c->FrontObject()) {
            taken_.push_back(d->objectID);
            c->RemoveFromObjects(d);
            jam::Tweens::Kill(&d->gameObject());
            d->gameObject().SetParent(nullptr);
            d->gameObject().SetActive(false);
            jam::Object::Destroy(&d->gameObject());
        }
        c->ShowNextObject();                 // empty: its front is free
        if (depths[i] == 0) depths[i] = -1;  // dealt, though it was empty at the press
    }
    // A container dealt that was empty at the press takes goods only when no other can.
    const bool anyDeep = std::any_of(depths.begin(), depths.end(), [](int d) { return d > 0; });
    for (int& d : depths) d = d < 0 ? (anyDeep ? 0 : 1) : d;
    GiveTheGoodsAPlace(depths, containers);
    jam::Log::Info("Re-create: " + std::to_string(taken_.size()) + " goods dealt again");
    if (!taken_.empty()) Deal(DealNow(depths, taken_, false));
    taken_.clear();
    EffectEnded();
}

// No good rests in front: they are all in the hand, on their way or leaving.
std::string ReCreateAllObjectsPowerManager::Unavailable() const {
    return "WAIT";
}

}  // namespace jam::game::boosters
