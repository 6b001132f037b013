#pragma once
#include <vector>

#include "game/board/IQueueFeeder.h"
#include "game/board/SlotStat.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::cars {

// The queue board's level data: the queue's points, the car totals and the authoring helpers.
// It feeds the queue of its level: the vehicles drive through its points, a car seated counts
// towards the level's progress, and the last vehicle gone completes the level.
class JamLevelCreator : public board::IQueueFeeder {
public:
    // The first one created wins.
    static inline jam::Ref<JamLevelCreator> Instance;

    jam::Vec3 ObjectSlotGroupEntryPoint, ObjectSlotGroupWaitingSlotPoint, ObjectSlotGroupPickPoint,
        ObjectSlotGroupExitPoint;
    int TotalObjects = 0;
    int TotalObjectsPlaced = 0;
    int TotalObjectSlotGroups = 0;
    jam::Vec2 Size{}, Spacing{};
    float Density = 0;
    // Car templates with the colour of the mover each carries.
    struct CarPrefab {
        board::ObjectColor color = board::ObjectColor::Black;
        jam::Template make;
    };
    struct GroupPrefab {
        board::ObjectColor color = board::ObjectColor::Black;
        jam::Template make;
    };
    std::vector<CarPrefab> ObjectPrefabs;
    std::vector<GroupPrefab> ObjectSlotGroupPrefabs;
    std::vector<jam::Vec3> RandomRotations;
    std::vector<jam::Ref<jam::Object>> ObjectInstances;
    jam::Ref<jam::Object> gridParent, objectSlotGroupsParent;

    void Awake() override;

    int GetTotalObjects() const { return TotalObjects; }
    int GetTotalObjectsPlaced() const { return TotalObjectsPlaced; }
    void ObjectDidPlacedOnSlot();
    board::ObjectSlotGroupPoints SlotGroupPoints() const override;
    void ObjectPlacedOnSlot() override { ObjectDidPlacedOnSlot(); }
    bool LastVehicleLeft() override;

    const CarPrefab* GetPrefabOfColor(board::ObjectColor color) const;
    const GroupPrefab* GetObjectSlotGroupPrefabOfColor(board::ObjectColor color) const;
    board::ObjectColor GetRandomColor() const;
    int GetRandomObjectSlotGroupsToCreate() const;
    jam::Vec3 GetRandomRotation() const;
    const CarPrefab* GetRandomPrefab() const;
    const GroupPrefab* GetRandomObjectSlotGroup() const;
    static void DestroyAllChildren(jam::Object* o);
    void DestroyAllChildren();
    void RefreshAll() {}
};

}  // namespace jam::game::cars
