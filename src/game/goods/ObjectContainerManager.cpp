/*
 * Answers board-wide questions about the front goods and carries out changes on them.
 * GetAllCurrentObjects walks the shelves of GoodsGridCreator, and the searches by kind start from
 * its result, so they share its rule that a good must be resting. RemoveAllObjects and
 * ChangeObjects pass the work on to each good's container. The lists hold plain pointers that own
 * nothing, so use them before goods are removed or replaced.
 */
#include "game/goods/ObjectContainerManager.h"

#include <map>
#include <string>

#include "game/board/LevelFlowLink.h"
#include "game/goods/DragObject.h"
#include "game/goods/GSLevelHolder.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

using jam::game::board::GetLevelFlow;

namespace jam::game::goods {

void ObjectContainerManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
}

void ObjectContainerManager::CreateObjects() {
    auto* creator = GoodsGridCreator::Instance.get();
    if (!creator) return;
    creator->CreateObjects();
    creator->RefreshAll();
    // The goods must have been created before the containers are asked to bring their first one
    // forward.
    for (auto* shelf : creator->Shelves())
        for (auto& c : shelf->ObjectContainers)
            if (c) c->ShowNextObject();
    // The total is read after creation, and progress starts from zero against it.
    GetLevelFlow().UpdateLevelProgress(0, creator->TotalObjects);
}

std::vector<DragObject*> ObjectContainerManager::GetAllCurrentObjects() const {
    std::vector<DragObject*> out;
    auto* creator = GoodsGridCreator::Instance.get();
    if (!creator) return out;
    for (auto* shelf : creator->Shelves())
        for (auto& c : shelf->ObjectContainers)
            if (c)
                // A good in the hand, travelling, settling or already leaving is no one's to take.
                if (auto* d = c->GetCurrentShownObject();
                    d && d->phase() == DragObject::Phase::Resting)
                    out.push_back(d);
    return out;
}

std::vector<DragObject*> ObjectContainerManager::GetObjectsOfID(
    const std::vector<DragObject*>& list, int oID) const {
    std::vector<DragObject*> out;
    for (auto* d : list)
        if (d && d->objectID == oID) {
            jam::Log::Info(" NAME " + std::to_string(d->objectID) + " objectID " +
                           std::to_string(oID));
            out.push_back(d);
        }
    return out;
}

std::vector<DragObject*> ObjectContainerManager::GetObjectsWithIDNotEqualTo(int oID) const {
    std::vector<DragObject*> out;
    for (auto* d : GetAllCurrentObjects())
        if (d->objectID != oID) out.push_back(d);
    return out;
}

std::vector<DragObject*> ObjectContainerManager::GetAnySameIDObjects(int count) const {
    auto all = GetAllCurrentObjects();
    // Kinds are tried in the board order of their first good. With ids 3, 5, 5, 3, 3 and count 2,
    // the first good finds three of kind 3, and the list is cut to the first two. A count of zero
    // or less matches nothing.
    for (auto* d : all) {
        auto same = GetObjectsOfID(all, d->objectID);
        if (count > 0 && static_cast<int>(same.size()) >= count) {
            same.resize(static_cast<size_t>(count));
            return same;
        }
    }
    return {};
}

bool ObjectContainerManager::HasAnySameIDObjects(int count) const {
    // Without this, the first good would satisfy a count of zero, while GetAnySameIDObjects
    // returns nothing for it.
    if (count <= 0) return false;
    std::map<int, int> seen;
    // Stops at the good that brings its kind up to count: ids 3, 5, 5 with count 2 give true at
    // the third.
    for (auto* d : GetAllCurrentObjects())
        if (++seen[d->objectID] >= count) return true;
    return false;
}

bool ObjectContainerManager::RemoveAnySameIDObjects(int count, float) {
    auto g = GetAnySameIDObjects(count);
    if (g.empty()) return false;
    RemoveAllObjects(g);
    return true;
}

// Each container is reached through its good, so a good that has no container is left alone.
void ObjectContainerManager::RemoveAllObjects(const std::vector<DragObject*>& list) {
    for (auto* d : list)
        if (d)
            if (auto* c = d->parentObjectContainer.get()) c->RemoveCurrentObjectToGridCenter();
}

std::vector<DragObject*> ObjectContainerManager::GetObjectsToChange(
    int count, int objectToReplacePrefabIndex) const {
    int id = 0;
    if (auto* creator = GoodsGridCreator::Instance.get())
        id = creator->GetObjectIDOfPrefabIndex(objectToReplacePrefabIndex);
    jam::Log::Info(" ReplaceObject With  " + std::to_string(id));
    // Goods already of the replacement kind are left out, as swapping them would use up a pick for
    // no change.
    auto candidates = GetObjectsWithIDNotEqualTo(id);
    std::vector<DragObject*> out;
    // Asking for 5 with 3 candidates gives 3; a negative count gives none.
    int n = std::min<int>(count, static_cast<int>(candidates.size()));
    for (int i = 0; i < n; ++i) {
        // Each pick is erased from the candidates, so no good is chosen twice. Using k as an index
        // relies on Range leaving out its upper end.
        int k = jam::Random::Range(0, static_cast<int>(candidates.size()));
        out.push_back(candidates[k]);
        candidates.erase(candidates.begin() + k);
    }
    return out;
}

void ObjectContainerManager::ChangeObjects(const std::vector<DragObject*>& list,
                                           int objectToReplacePrefabIndex) {
    std::string n = std::to_string(list.size());
    jam::Log::Info(" Replacing  " + n + " Objects  Length " + n);
    // The containers are gathered before the first replacement, so the second loop never has to
    // read a good that a replacement may already have destroyed.
    std::vector<jam::Ref<ObjectContainer>> containers;
    for (auto* d : list)
        if (d) containers.emplace_back(d->parentObjectContainer.get());
    for (auto& c : containers)
        if (c) c->ReplaceCurrentObjectWithObjectIndex(objectToReplacePrefabIndex);
}

void ObjectContainerManager::PlayerDidPerformedMove() {
    if (auto* h = GSLevelHolder::Instance.get()) h->PlayerDidPerformedMove();
}

}  // namespace jam::game::goods
