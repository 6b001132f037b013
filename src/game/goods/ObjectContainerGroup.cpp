/*
 * Decides when a shelf's row of front goods may leave and when the layer behind it may come
 * forward. RemoveRowIfAllSame tests the row and starts its removal; a delayed callback then fires
 * the group's own list and tells GoodsGridCreator how many containers the row had. A layer brought
 * forward is tested at once, so goods that arrive equal leave without a move.
 */
#include "game/goods/ObjectContainerGroup.h"

#include "game/goods/DragObject.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsSortGameManager.h"

namespace jam::game::goods {

ObjectContainerSlot* ObjectContainerGroup::GetAnyEmptySlot() const {
    for (auto& c : ObjectContainers)
        if (c && c->EmptySlot && c->EmptySlot->isEmpty()) return c->EmptySlot.get();
    return nullptr;
}

bool ObjectContainerGroup::isContainerGroupAllSlotsEmpty() const {
    // With no containers the loop would fall through to true, and a bare shelf would pass for a
    // cleared one.
    if (ObjectContainers.empty()) return false;
    for (auto& c : ObjectContainers)
        if (!c || !c->isSlotEmpty()) return false;
    return true;
}

// A good the player holds, or one still travelling, stands in its stack without being in place:
// it never completes a row. The row is tested again when it lands.
bool ObjectContainerGroup::isContainerGroupAllSlotsSame() const {
    if (ObjectContainers.empty()) return false;
    int id = 0;
    bool first = true;
    for (auto& c : ObjectContainers) {
        DragObject* d = c ? c->GetCurrentShownObject() : nullptr;
        if (!d || !d->isInPlace() || !c->EmptySlot || !c->EmptySlot->isOccupied()) return false;
        // The first container sets the kind to match: ids 4, 4, 7 fail at the third. The flag, not
        // a special id, marks the first, so id 0 works like the others.
        if (first) {
            id = d->objectID;
            first = false;
        } else if (d->objectID != id) {
            return false;
        }
    }
    return true;
}

void ObjectContainerGroup::RemoveAllContainersCurrentObject() {
    Invoke(GoodsSortGameManager::RemoveDuration(),
           [this] { OnAllContainersCurrentObjectRemoved(); });
    for (auto& c : ObjectContainers)
        if (c) c->RemoveCurrentObject();
}

void ObjectContainerGroup::OnAllContainersCurrentObjectRemoved() {
    onAllContainersCurrentObjectRemoved.Invoke();
    if (auto* g = GoodsGridCreator::Instance.get())
        g->OnAllContainersCurrentObjectRemoved(static_cast<int>(ObjectContainers.size()));
}

bool ObjectContainerGroup::RemoveRowIfAllSame() {
    if (!isContainerGroupAllSlotsSame()) return false;
    RemoveAllContainersCurrentObject();
    return true;
}

bool ObjectContainerGroup::ShowNextLayerIfFrontsGone() {
    if (!isContainerGroupAllSlotsEmpty()) return false;
    bool anyGood = false;
    // One good in one container is enough; a shelf that has run out reports false and fires
    // nothing.
    for (auto& c : ObjectContainers) anyGood = anyGood || (c && c->FrontObject());
    if (!anyGood) return false;
    ShowAllContainersNextObject();
    return true;
}

void ObjectContainerGroup::ShowAllContainersNextObject() {
    onAllContainersNextObjectsShown.Invoke();
    for (auto& c : ObjectContainers)
        if (c) c->ShowNextObject();
    RemoveRowIfAllSame();
}

void ObjectContainerGroup::RefreshAll() {
    for (auto& c : ObjectContainers)
        if (c) c->Refresh();
}

}  // namespace jam::game::goods
