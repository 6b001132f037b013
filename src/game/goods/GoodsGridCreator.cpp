/*
 * Fills the goods board, keeps its counters and passes the vehicle queue's events on to the
 * managers for targets, combos, coins and the level. Goods arrive either by the random fill of
 * CreateObjects, which restarts the counters, or by a deal, where DealObjects shuffles the kinds,
 * ArrangeDeal splits them into stacks and PlaceObjects creates them. A deal relies on one
 * container order, that of Shelves, from reading the depths to placing the goods. Managers are
 * looked up at each call and passed over when absent.
 */
#include "game/goods/GoodsGridCreator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/goods/CoinsManager.h"
#include "game/goods/ComboManager.h"
#include "game/goods/DragObject.h"
#include "game/goods/GSLevelHolder.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "game/goods/TargetManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace jam::game::goods {

void GoodsGridCreator::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    RegisterFeeder();
}

board::ObjectSlotGroupPoints GoodsGridCreator::SlotGroupPoints() const {
    return {ObjectSlotGroupEntryPoint, ObjectSlotGroupWaitingSlotPoint, ObjectSlotGroupPickPoint,
            ObjectSlotGroupExitPoint};
}

void GoodsGridCreator::VehicleReachedPickPoint() {
    if (auto* t = TargetManager::Instance.get()) t->TargetDidStarted();
}

void GoodsGridCreator::VehicleLeftPickPoint() {
    if (auto* t = TargetManager::Instance.get()) t->TargetDidCompleted();
}

void GoodsGridCreator::VehicleFilled(jam::Object* vehicle, int seats) {
    if (auto* combo = ComboManager::Instance.get()) combo->IncrementCombo();
    if (auto* coins = CoinsManager::Instance.get())
        coins->IncrementCoins(vehicle, static_cast<float>(seats));
}

// False tells the caller that there was no level holder and so nothing was completed.
bool GoodsGridCreator::LastVehicleLeft() {
    auto* holder = GSLevelHolder::Instance.get();
    if (!holder) return false;
    holder->LevelDidComplete();
    return true;
}

// Built anew on each call, in the order of the instances. Gone objects and those without the
// component are left out, which moves the container index of every shelf behind them; depths and
// stacks are therefore only good while the set of shelves stays the same.
std::vector<ObjectContainerGroup*> GoodsGridCreator::Shelves() const {
    std::vector<ObjectContainerGroup*> out;
    for (auto& o : ObjectContainerGroupInstances)
        if (o)
            if (auto* g = o->GetComponent<ObjectContainerGroup>()) out.push_back(g);
    return out;
}

int GoodsGridCreator::GetObjectContainersCount() const {
    int n = 0;
    for (auto* g : Shelves()) n += static_cast<int>(g->ObjectContainers.size());
    return n;
}

// Each call draws a new number. With 12 containers of capacity 5 the most is 60, and densities of
// 50 and 80 give 30 to 48 goods.
int GoodsGridCreator::GetRandomObjectsToCreate() const {
    int c = GetObjectContainersCount();
    int max = c * ObjectContainerCapacity;
    jam::Log::Info(" ObjectContainers Count " + std::to_string(c));
    jam::Log::Info(" maxObjects " + std::to_string(max));
    float a = DensityMin / 100.f * static_cast<float>(max);
    float b = DensityMax / 100.f * static_cast<float>(max);
    // The two densities may stand in either order, as the defaults (100 and 0) do.
    float x = jam::Random::Range(std::min(a, b), std::max(a, b));
    // Never below 3, even on a board without containers.
    if (x < 3) x = 3;
    return static_cast<int>(x);
}

jam::Object* GoodsGridCreator::GetRandomObjectContainerGroup() const {
    if (ObjectContainerGroupInstances.empty()) return nullptr;
    return ObjectContainerGroupInstances
        [jam::Random::Range(0, static_cast<int>(ObjectContainerGroupInstances.size()))]
            .get();
}

// Picks a shelf first and then a container on it, so a container on a short shelf comes up more
// often than one on a long shelf. The result is null when there are no shelves, or when the one
// drawn is gone or has no containers.
ObjectContainer* GoodsGridCreator::GetRandomObjectContainer() const {
    jam::Object* shelfObject = GetRandomObjectContainerGroup();
    auto* shelf = shelfObject ? shelfObject->GetComponent<ObjectContainerGroup>() : nullptr;
    if (!shelf || shelf->ObjectContainers.empty()) return nullptr;
    return shelf
        ->ObjectContainers[jam::Random::Range(0, static_cast<int>(shelf->ObjectContainers.size()))]
        .get();
}

void GoodsGridCreator::CreateObjects() {
    // A new fill is a new level's worth of goods: the counts that decide the win start again.
    TotalObjects = 0;
    TotalObjectsPlaced = 0;
    ObjectsRemoved = 0;
    int n = GetRandomObjectsToCreate();
    jam::Log::Info(" Objects To Create " + std::to_string(n));
    // The counters are already back at zero here, so a board that cannot be filled is left with a
    // total of 0.
    if (ObjectPrefabs.empty() || ObjectContainerGroupCapacity <= 0) return;
    // Only whole groups are made: 17 goods at a group capacity of 3 give 5 draws, so 15 goods.
    int draws = static_cast<int>(
        std::trunc(static_cast<float>(n) / static_cast<float>(ObjectContainerGroupCapacity)));
    for (int k = 0; k < draws; ++k) {
        // One kind per draw, repeated for the whole group, while each copy goes to a random
        // container of its own.
        int a = jam::Random::Range(0, static_cast<int>(ObjectPrefabs.size()));
        for (int i = 0; i < ObjectContainerGroupCapacity; ++i) {
            ObjectContainer* container = GetRandomObjectContainer();
            if (!container) continue;
            jam::Object* o =
                jam::Resources::Instantiate(ObjectPrefabs[a].make, &container->gameObject());
            auto* good = o ? o->GetComponent<DragObject>() : nullptr;
            if (!good) continue;
            good->Init(ObjectShownBehindPosition);
            container->AddObject(o, -1);
            // Counts only goods that really reached a container, since the percentages divide by
            // this total.
            ++TotalObjects;
        }
    }
}

std::vector<int> GoodsGridCreator::GetContainerDepths() const {
    std::vector<int> out;
    for (auto* shelf : Shelves())
        for (auto& c : shelf->ObjectContainers) {
            // A missing container still gets an entry, of depth 0, so that the index stays in step
            // with PlaceObjects.
            int n = 0;
            if (c)
                for (auto& d : c->Objects)
                    if (d) ++n;
            out.push_back(n);
        }
    return out;
}

void GoodsGridCreator::DealObjects(std::vector<int> objectIDs, const std::vector<int>& depths) {
    // Shuffles the by-value copy from the back, swapping each place with one at or before it; the
    // caller's list keeps its order.
    for (size_t i = objectIDs.size(); i > 1; --i)
        std::swap(objectIDs[i - 1], objectIDs[jam::Random::Range(0, static_cast<int>(i))]);
    PlaceObjects(ArrangeDeal(objectIDs, depths));
}

// Depths {2, 0, 1} give the places 0, 2, 0, so kinds a, b, c, d make the stacks {a, c}, {} and
// {b}, and d, being beyond the depths, joins the fullest stack, 0. With fewer goods than places it
// is the back layers that stay short.
std::vector<std::vector<int>> GoodsGridCreator::ArrangeDeal(const std::vector<int>& objectIDs,
                                                            const std::vector<int>& depths) {
    std::vector<std::vector<int>> stacks(depths.size());
    // The places to fill: layer by layer, so the fronts are dealt first.
    std::vector<size_t> places;
    const int deepest = depths.empty() ? 0 : *std::max_element(depths.begin(), depths.end());
    for (int layer = 0; layer < deepest; ++layer)
        for (size_t i = 0; i < depths.size(); ++i)
            if (depths[i] > layer) places.push_back(i);
    for (size_t k = 0; k < objectIDs.size(); ++k) {
        size_t at = 0;
        if (k < places.size()) {
            at = places[k];
        } else {
            // Needed because the starting index 0 may itself be a container of depth 0, which must
            // get nothing. On a tie the lower index wins.
            bool any = false;
            for (size_t i = 0; i < depths.size(); ++i)
                if (depths[i] > 0 && (!any || stacks[i].size() > stacks[at].size())) {
                    at = i;
                    any = true;
                }
            if (!any) break;
        }
        stacks[at].push_back(objectIDs[k]);
    }
    return stacks;
}

// Leaves TotalObjects and the other counters alone, so goods dealt again do not by themselves
// change what the percentages divide by.
void GoodsGridCreator::PlaceObjects(const std::vector<std::vector<int>>& stacks,
                                    const std::vector<bool>& open) {
    size_t i = 0;
    for (auto* shelf : Shelves()) {
        bool touched = false;
        for (auto& c : shelf->ObjectContainers) {
            // The index moves on before any container is skipped; otherwise the later stacks would
            // land one container too early.
            const size_t at = i++;
            if (!c || at >= stacks.size() || stacks[at].empty()) continue;
            for (int id : stacks[at]) {
                const GoodPrefab* prefab = GetPrefabOfObjectID(id);
                // A kind without a usable prefab is left out and the rest of its stack closes up.
                if (!prefab || !prefab->make) continue;
                jam::Object* o = jam::Resources::Instantiate(prefab->make, &c->gameObject());
                auto* good = o ? o->GetComponent<DragObject>() : nullptr;
                if (!good) continue;
                good->Init(ObjectShownBehindPosition);
                c->AddObject(o, -1);
            }
            // Decided once the whole stack is in, so the front is chosen from all the container
            // now holds.
            if (at < open.size() && open[at])
                c->LeaveFrontOpen();
            else
                c->ShowNextObject();
            touched = true;
        }
        // Waits until every container of the shelf has its goods, as both calls look at the shelf
        // as a whole. The row check here is skipped when ShowNextLayerIfFrontsGone returns true,
        // and shelves that were dealt nothing are not touched.
        if (touched && !shelf->ShowNextLayerIfFrontsGone()) shelf->RemoveRowIfAllSame();
    }
}

void GoodsGridCreator::RefreshAll() {
    for (auto* g : Shelves()) g->RefreshAll();
}

void GoodsGridCreator::OnAllContainersCurrentObjectRemoved(int removed) {
    ObjectsRemoved += removed;
    jam::Log::Info(" Objects Removed " + std::to_string(ObjectsRemoved));
}

void GoodsGridCreator::ObjectDidPlacedOnSlot() {
    // Raised before the holder is told, so that progress worked out in that call includes this
    // good.
    ++TotalObjectsPlaced;
    if (auto* h = GSLevelHolder::Instance.get()) h->UpdateLevelProgress();
}

float GoodsGridCreator::GetObjectsRemoved() const {
    jam::Log::Info(" Objects Removed " + std::to_string(ObjectsRemoved));
    return static_cast<float>(ObjectsRemoved);
}

// A fraction, not a figure out of a hundred: 30 of 60 gives 0.5. An empty fill gives 0 instead of
// dividing by zero.
float GoodsGridCreator::GetObjectsRemovedPercentage() const {
    return TotalObjects > 0 ? static_cast<float>(ObjectsRemoved) / static_cast<float>(TotalObjects)
                            : 0.f;
}

float GoodsGridCreator::GetObjectsPlacedPercentage() const {
    return TotalObjects > 0
               ? static_cast<float>(TotalObjectsPlaced) / static_cast<float>(TotalObjects)
               : 0.f;
}

// An index out of range gives 0, which is also a legal identifier in level files; use
// GetObjectOfPrefabIndex where the two must be told apart.
int GoodsGridCreator::GetObjectIDOfPrefabIndex(int ind) const {
    auto* p = GetObjectOfPrefabIndex(ind);
    return p ? p->objectID : 0;
}

// Points into ObjectPrefabs, so the result must not be kept across a change to that list.
const GoodPrefab* GoodsGridCreator::GetObjectOfPrefabIndex(int ind) const {
    if (ind < 0 || ind >= static_cast<int>(ObjectPrefabs.size())) return nullptr;
    return &ObjectPrefabs[ind];
}

// The first prefab with the identifier wins. An unknown one is logged and gives null, which
// callers have to check.
const GoodPrefab* GoodsGridCreator::GetPrefabOfObjectID(int objectID) const {
    for (auto& p : ObjectPrefabs)
        if (p.objectID == objectID) return &p;
    jam::Log::Info(" NONE " + std::to_string(objectID));
    return nullptr;
}

int GoodsGridCreator::GetRandomObjectSlotGroupsToCreate() const {
    int n = GetRandomObjectsToCreate();
    int g = 0;
    if (ObjectSlotGroupCapacity == 0)
        g = 0;
    else if (ObjectSlotGroupCapacity == -1)
        g = -n;
    else
        g = n / ObjectSlotGroupCapacity;
    // Anything below 2 becomes 1, and that covers the capacities 0 and -1, whose g is zero or
    // negative. With 40 goods and a capacity of 6 the result is 6.
    int result = g >= 2 ? g : 1;
    jam::Log::Info("  objectSlotGroupsToCreate " + std::to_string(result));
    return result;
}

const jam::Template* GoodsGridCreator::GetRandomObjectSlotGroup() const {
    if (ObjectSlotGroupPrefabs.empty()) return nullptr;
    return &ObjectSlotGroupPrefabs[jam::Random::Range(
        0, static_cast<int>(ObjectSlotGroupPrefabs.size()))];
}

void GoodsGridCreator::DestroyAllObjects() {
    for (auto* g : Shelves())
        for (auto& c : g->ObjectContainers) {
            if (!c) continue;
            while (DragObject* front = c->FrontObject()) {
                // Taking the good out of the container is what brings the next one to the front
                // and lets the loop end.
                c->RemoveFromObjects(front);
                front->gameObject().SetParent(nullptr);
                front->gameObject().SetActive(false);
                jam::Object::Destroy(&front->gameObject());
            }
            if (c->EmptySlot) c->EmptySlot->SlotDidEmpty();
        }
}

void GoodsGridCreator::DestroyAllChildren(jam::Object* o) {
    if (!o) return;
    while (o->childCount() > 0) {
        jam::Object* child = o->GetChild(0);
        // Detaching lowers the child count at once, so the loop ends without depending on when
        // Destroy takes effect.
        child->SetParent(nullptr);
        child->SetActive(false);
        jam::Object::Destroy(child);
    }
}

void GoodsGridCreator::DestroyAllChildren() {
    DestroyAllChildren(&gameObject());
}

}  // namespace jam::game::goods
