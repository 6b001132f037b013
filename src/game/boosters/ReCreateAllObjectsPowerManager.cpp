#include "game/boosters/ReCreateAllObjectsPowerManager.h"

#include "game/flow/GameManager.h"
#include "game/goods/DragObject.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "game/goods/ObjectContainerManager.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Log.h"

using jam::game::goods::DragObject;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::ObjectContainerManager;

namespace Managers = jam::game::flow::Managers;

namespace jam::game::boosters {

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

void ReCreateAllObjectsPowerManager::RemoveAllCurrentObjects() {
    if (isRunning()) return;  // one re-create at a time: its passes own the shelves
    auto* creator = GoodsGridCreator::Instance.get();
    if (!creator) return;
    taken_.clear();
    depths_ = creator->GetContainerDepths();
    EffectStarted();
    Pass();
}

// Empty once no container holds a good and no good is on its way to a front: a good the
// player released over a shelf stands in no stack until it lands, and would land on the deal.
bool ReCreateAllObjectsPowerManager::ShelvesEmpty() const {
    auto* creator = GoodsGridCreator::Instance.get();
    if (!creator) return true;
    for (auto* shelf : creator->Shelves())
        for (auto& c : shelf->ObjectContainers)
            if (c && (c->FrontObject() || (c->EmptySlot && c->EmptySlot->isReserved())))
                return false;
    return true;
}

void ReCreateAllObjectsPowerManager::Pass() {
    auto* m = ObjectContainerManager::Instance.get();
    // A shelf left with dimmed goods behind emptied fronts (a move inside it) shows them, so
    // the passes can take them like any other layer.
    if (auto* creator = GoodsGridCreator::Instance.get())
        for (auto* shelf : creator->Shelves()) shelf->ShowNextLayerIfFrontsGone();
    auto list = m ? m->GetAllCurrentObjects() : std::vector<DragObject*>{};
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
    Invoke(passInterval, [self] {
        if (auto* r = self.get()) r->Pass();
    });
}

void ReCreateAllObjectsPowerManager::OnAllObjectsRemoved() {
    jam::Log::Info("Re-create: " + std::to_string(taken_.size()) + " goods dealt again");
    if (taken_.empty()) {
        if (auto* m = ObjectContainerManager::Instance.get()) m->CreateObjects();
    } else if (auto* creator = GoodsGridCreator::Instance.get()) {
        creator->DealObjects(taken_, depths_);
    }
    taken_.clear();
    EffectEnded();
}

}  // namespace jam::game::boosters
