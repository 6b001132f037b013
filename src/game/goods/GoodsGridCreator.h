#pragma once
#include <vector>

#include "game/board/IQueueFeeder.h"
#include "game/goods/GoodPrefab.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::goods {

class ObjectContainer;
class ObjectContainerGroup;

// The goods board's configuration and counters, and the fill that spreads goods over it.
class GoodsGridCreator : public game::board::IQueueFeeder {
public:
    // The first one created wins.
    static inline jam::Ref<GoodsGridCreator> Instance;

    std::vector<jam::Ref<jam::Object>> ObjectContainerGroupInstances;
    std::vector<GoodPrefab> ObjectPrefabs;
    float DensityMin = 100, DensityMax = 0;
    int ObjectContainerCapacity = 5;
    int ObjectContainerGroupCapacity = 3;
    int ObjectSlotGroupCapacity = 0;
    jam::Ref<jam::Object> GridCenter;
    jam::Vec3 ObjectShownBehindPosition{0, -10, 0};
    jam::Vec3 ObjectDraggedPosition{0, 10, 0};
    int TotalObjects = 0;
    int TotalObjectsPlaced = 0;
    int ObjectsRemoved = 0;
    int TotalObjectSlotGroups = 0;
    int AprroximateTimeToComplete = 0;
    jam::Vec3 ObjectSlotGroupEntryPoint, ObjectSlotGroupWaitingSlotPoint, ObjectSlotGroupPickPoint,
        ObjectSlotGroupExitPoint;
    jam::Ref<jam::Object> objectSlotGroupsParent;
    std::vector<jam::Template> ObjectSlotGroupPrefabs;
    jam::Template ObjectContainerGroupPrefab;
    jam::Vec2 Size{}, Spacing{};

    void Awake() override;

    // The goods board feeds the queue: its vehicles drive through the points above; a vehicle
    // at the pick point shows what it wants, a full one pays a combo step and a coin per seat,
    // and the last one to leave completes the goods level.
    board::ObjectSlotGroupPoints SlotGroupPoints() const override;
    void VehicleReachedPickPoint() override;
    void VehicleLeftPickPoint() override;
    void VehicleFilled(jam::Object* vehicle, int seats) override;
    bool LastVehicleLeft() override;

    void CreateObjects();
    // Every container's stack depth, shelf by shelf, container by container.
    std::vector<int> GetContainerDepths() const;
    // Deals these kinds over the containers in random order, front layer first, each container
    // to the depth given for it (the order of GetContainerDepths); goods beyond those depths go
    // to the fullest stacks. Shows the new fronts; a row of equals dealt to a front leaves.
    void DealObjects(std::vector<int> objectIDs, const std::vector<int>& depths);
    // The stacks (front first, in the order of GetContainerDepths) that dealing these kinds, in
    // this order, front layer first, to these depths gives; goods beyond the depths go to the
    // fullest stacks, and a container of depth 0 gets none.
    static std::vector<std::vector<int>> ArrangeDeal(const std::vector<int>& objectIDs,
                                                     const std::vector<int>& depths);
    // Puts new goods of these kinds on the containers (each stack front first, added behind
    // what a container holds) and shows the containers given goods, but those marked open,
    // whose goods stand dimmed behind an empty front as a move inside their shelf leaves them
    // (a shelf with no front then brings its layer forward); a row of equals that then stands
    // in front leaves.
    void PlaceObjects(const std::vector<std::vector<int>>& stacks,
                      const std::vector<bool>& open = {});
    void RefreshAll();
    void OnAllContainersCurrentObjectRemoved(int removed);
    void ObjectDidPlacedOnSlot();
    int GetTotalObjects() const { return TotalObjects; }
    int GetTotalObjectsPlaced() const { return TotalObjectsPlaced; }
    float GetObjectsRemoved() const;
    float GetObjectsRemovedPercentage() const;
    float GetObjectsPlacedPercentage() const;
    int GetObjectIDOfPrefabIndex(int ind) const;
    const GoodPrefab* GetObjectOfPrefabIndex(int ind) const;
    const GoodPrefab* GetPrefabOfObjectID(int objectID) const;
    const std::vector<jam::Ref<jam::Object>>& GetAllObjectContainerGroupInstances() const {
        return ObjectContainerGroupInstances;
    }
    int GetObjectContainersCount() const;
    int GetRandomObjectsToCreate() const;
    jam::Object* GetRandomObjectContainerGroup() const;
    ObjectContainer* GetRandomObjectContainer() const;

    int GetRandomObjectSlotGroupsToCreate() const;
    const jam::Template* GetRandomObjectSlotGroup() const;
    void DestroyAllObjects();
    void DestroyAllChildren();
    static void DestroyAllChildren(jam::Object* o);
    void DestroyAllObjectSlotGroups() { DestroyAllChildren(objectSlotGroupsParent.get()); }

    std::vector<ObjectContainerGroup*> Shelves() const;
};

}  // namespace jam::game::goods
