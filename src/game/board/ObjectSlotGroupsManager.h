/*
 * Keeps the ordered list of vehicles and the index of the one being filled, and offers movers a
 * seat by colour or object ID. Movers ask through the GetShown methods; groups report through the
 * On methods, and the report of a full vehicle drives the queue on. The list must be filled before
 * Start, which initialises its groups.
 */
#pragma once
#include <vector>

#include "game/board/ObjectSlotGroupManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::board {

// The queue of vehicles of a level. Exactly one vehicle, the current one, is at or on its way
// to the pick point; seats are offered only by it and only once it has arrived.
class ObjectSlotGroupsManager : public jam::Component {
public:
    static constexpr float kExitDelay = 1.0f;
    // The first one created wins.
    static inline jam::Ref<ObjectSlotGroupsManager> Instance;

    // Grows by one per departure and ends at the list's size, when no group is current.
    int currentObjectSlotGroupIndex = 0;
    std::vector<jam::Ref<ObjectSlotGroupManager>> ObjectSlotGroups;

    void Awake() override;
    void Start() override;

    ObjectSlotGroupManager* GetCurrentObjectSlotGroup() const;
    ObjectSlotGroupManager* GetObjectSlotGroupOnPickPoint() const {
        return GetCurrentObjectSlotGroup();
    }
    ObjectSlotGroupManager* GetNextObjectSlotGroup() const;
    ObjectSlot* GetShownObjectSlotGroupEmptySlotOfColor(ObjectColor color) const;
    ObjectSlot* GetShownObjectSlotGroupEmptySlotOfObjectID(int objectID) const;
    // A yes reserves nothing: the caller still has to fetch the seat and call DidReserved on it
    // before another mover asks.
    bool isGetShownObjectSlotGroupEmptySlotAvailableOfColor(ObjectColor color) const {
        return GetShownObjectSlotGroupEmptySlotOfColor(color) != nullptr;
    }
    bool isGetShownObjectSlotGroupEmptySlotAvailableOfObjectID(int objectID) const {
        return GetShownObjectSlotGroupEmptySlotOfObjectID(objectID) != nullptr;
    }
    void GetCurrentSlotGroupOnPickPoint();
    void GetNextSlotGroupOnWaitingSlot();
    // Call it once per full vehicle, as each call schedules one step of the index.
    void ExitCurrentSlotGroup();
    void ExitMoveStartCurrentSlotGroup();
    bool CanGetNextSlotGroupOnPickPoint() const;
    void GetNextObjectSlotGroupOnPickPoint();

    void OnObjectSlotGroupAllSlotsOccupied(ObjectSlotGroupManager* group);
    void OnObjectSlotGroupOnWayToPickPointCompleted(ObjectSlotGroupManager* group);
    void OnObjectSlotGroupOnWayToExitStarted(ObjectSlotGroupManager* group);
    void OnObjectSlotGroupOnWayToExitCompleted(ObjectSlotGroupManager* group);
    void OnFirstObjectSlotGroupOnWayToPickPointCompleted();
    void OnLastObjectSlotGroupExitStart();
    void OnLastObjectSlotGroupExitCompleted();
    void OnObjectSlotGroupOnWayToPickPointStarted(ObjectSlotGroupManager*) {}
    void OnObjectSlotGroupOnWayToWaitingPointStarted(ObjectSlotGroupManager*) {}
    void OnObjectSlotGroupOnWayToWaitingPointCompleted(ObjectSlotGroupManager*) {}

private:
    // A null group or an empty list gives false, so front() and back() aren't read on an empty
    // vector.
    bool IsFirst(const ObjectSlotGroupManager* g) const;
    bool IsLast(const ObjectSlotGroupManager* g) const;
};

}  // namespace jam::game::board
