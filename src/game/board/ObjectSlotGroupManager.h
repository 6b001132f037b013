/*
 * Declares the vehicle's travel states and the seat group that steps through them. Pictures and
 * object ID have to be filled in before Init, which sets the picture names from the ID. After that
 * the queue manager starts the legs, and the tween callbacks advance the status and the arrival
 * flag.
 */
#pragma once
#include <vector>

#include "game/board/ObjectSlot.h"
#include "game/board/SlotStat.h"
#include "game/board/VehicleAnimator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/render/SpriteRenderer.h"

namespace jam::game::board {

// The numbers follow the order of travel; the first vehicle skips the two waiting states and goes
// from 0 straight to 3.
enum class ObjectSlotGroupStat {
    NotEntered = 0,
    OnWayToWaitingSlot = 1,
    ReachedWaitingSlot = 2,
    OnWayToPickPoint = 3,
    ReachedPickPoint = 4,
    OnWayToExit = 5,
    DidExit = 6,
};

enum class ObjectSlotContainType { Color = 0, ObjectID = 1 };

// One vehicle of the queue: a row of seats that travels entry → waiting → pick → exit.
class ObjectSlotGroupManager : public jam::Component {
public:
    // Used for each leg whatever its length, so longer legs run faster.
    static constexpr float kMoveDuration = 1.0f;

    ObjectSlotGroupStat objectSlotGroupStat = ObjectSlotGroupStat::NotEntered;
    // Searched in this order for an empty seat; the size is also the count reported to the feeder
    // when full.
    std::vector<jam::Ref<ObjectSlot>> objectSlots;
    jam::Ref<jam::Object> EntryPoint;
    int CanContainObjectOfObjectID = 0;
    ObjectSlotContainType objectSlotContainType = ObjectSlotContainType::ObjectID;
    ObjectColor canContainColorOfType = ObjectColor::Black;
    // Stays true after arrival, also while the vehicle closes and leaves; GetOnPickPoint resets
    // it.
    bool isSlotGroupReachedOnPickPoint = false;
    std::vector<jam::Ref<jam::SpriteRenderer>> SpriteRenderes;
    jam::Ref<VehicleAnimator> animator;

    void Init();
    void GetOnWaitingSlot();
    void GetOnPickPoint();
    void GetOnExitStart();
    void GetOnExit();
    bool isAllObjectSlotsOccupied() const;
    void AllObjectSlotsDidOccupied();
    void ObjectSlotDidOccupied(ObjectSlot* slot);
    ObjectSlot* GetEmptySlotOfColor(ObjectColor color) const;
    ObjectSlot* GetEmptySlotOfObjectID(int objectID) const;
    bool IsSlotGroupReachedOnPickPoint() const { return isSlotGroupReachedOnPickPoint; }
    void LoadSpritesFromResources();

    void OnWayToWaitingPointStarted() {}
    void OnWayToWaitingPointCompleted();
    void OnWayToPickPointStarted() {}
    void OnWayToPickPointCompleted();
    void OnWayToExitStarted();
    void OnWayToExitCompleted();

    bool isMoving() const { return moving_; }

private:
    void MoveTo(jam::Vec3 point, void (ObjectSlotGroupManager::*started)(),
                void (ObjectSlotGroupManager::*completed)());
    // True from the MoveTo call until just before the completed callback.
    bool moving_ = false;
};

}  // namespace jam::game::board
