#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/goods/ObjectContainerSlot.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace jam::game::goods {

class ObjectContainerGroup;
class ObjectContainer;
class GSPlayerSlotMovement;

enum class Visibillity { Hiden = 0, ShownBehind = 1, Shown = 2 };

// A good on a shelf, and the player's hand on it: press, drag, release, travel, settle.
class DragObject : public jam::Component {
public:
    // What the player can do with the good right now. Only a good resting in front takes a
    // press; while it travels, settles or is being removed it ignores the pointer.
    enum class Phase { Resting, Dragged, Travelling, Settling, Removing, Removed };

    static constexpr float kShowSpeed = 100.f;
    static constexpr float kTravelSpeed = 500.f;
    static constexpr float kSettleAfterTriple = 2.0f;

    int objectID = 0;
    jam::Ref<ObjectContainer> parentObjectContainer;
    Visibillity visibillity = Visibillity::Shown;
    jam::Vec3 shownPosition{0, 0, 0};
    jam::Vec3 shownBehindPosition{0, -1, 0};
    jam::Ref<jam::Object> ModelVisible, ModelHidden;
    jam::Ref<jam::Collider> collider;
    std::vector<jam::Ref<jam::SpriteRenderer>> SpriteRenderes;
    jam::Ref<GSPlayerSlotMovement> playerSlotMovement;

    uint32_t DragLayer = jam::LayerMask::kAll;
    jam::Vec3 deltaDrag{};
    jam::Ref<ObjectContainerSlot> triggerObjectSlot;
    jam::CallbackList OnDragStart, OnDragStay, OnDragEnd;
    jam::CallbackList onObjectPlacedOnSlot, onObjectPlacedBackOnIntialPosition;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init(jam::Vec3 objectShownBehindPosition);
    void LoadSpritesFromResources();
    // The good turns into another kind where it stands: its pictures and its mover follow.
    void ChangeKind(int id);
    std::string GetSpritePath() const;
    void Show();
    void ShowBehind();
    void Hide();
    void InitCollider();
    void OnObjectRemoved();

    void OnPointerDown(const jam::PointerEvent& e) override;
    void OnPointerDrag(const jam::PointerEvent& e) override;
    void OnPointerUp(const jam::PointerEvent& e) override;
    PointerRole pointerRole() const override {
        return phase_ == Phase::Resting && visibillity == Visibillity::Shown ? PointerRole::Press
                                                                             : PointerRole::None;
    }
    void OnTriggerEnter(jam::Collider& other) override { OnTriggerStay(other); }
    void OnTriggerStay(jam::Collider& other) override;
    void OnTriggerExit(jam::Collider& other) override;

    // screenPosition and delta in screen pixels with y up (screen up is world +z).
    void HandleInputBegin(jam::Vec3 screenPosition);
    void HandleInput(jam::Vec3 delta);
    void HandleInputEnd(jam::Vec3 screenPosition);
    void PlaceObjectOnSlot();
    void PlaceObjectOnEmptySlot();
    void PlaceObjectOnOccupiedSlot();
    void PlaceObjectBackOnInitialPosition();
    void OnObjectPlacedOnSlotStart();
    void OnObjectPlacedOnSlotEnd();
    void OnObjectPlacedBackOnIntialPositionStat();
    void OnObjectPlacedBackOnIntialPositionEnd();
    void ShakeObject(std::function<void()> callback);
    void MoveObjectToPosition(jam::Vec3 destination, std::function<void()> callback);
    void ResetDrag();
    // A good in the hand goes back to its own front, with no move counted, when no release can
    // come for it any more: the app lost focus (the system may cancel the touch), or its finger
    // pressed somewhere else.
    void CancelDrag();
    // The squash-and-stretch every good plays when it lands, shows or is removed.
    static jam::Tween PunchGood(jam::Object& good);
    void SetPositionToNearestGridNode() {}

    Phase phase() const { return phase_; }
    // The container a released good is on its way to (it stands in no stack meanwhile); none
    // when it travels back home or stands still.
    ObjectContainer* TravellingTo() const;
    // Leaving the shelf: for a seat or the waiting area (a row, the hammer), or taken off the
    // board by the re-create.
    void SetRemoving(bool forVehicle = true) {
        phase_ = Phase::Removing;
        forVehicle_ = forVehicle;
    }
    bool isLeavingForVehicle() const { return phase_ == Phase::Removing && forVehicle_; }
    // Resting or settling in front: its shelf may count it for a row of equals.
    bool isInPlace() const { return phase_ == Phase::Resting || phase_ == Phase::Settling; }

private:
    void SetColliderEnabled(bool on);
    // After landing in a front: a completed row leaves, else a small shake, then afterShake.
    void SettleOnShelf(ObjectContainerGroup* shelf, void (DragObject::*afterShake)());
    jam::Ref<ObjectContainerSlot> placementTarget_;
    jam::CallbackHandle background_;
    int finger_ = -1;  // the finger whose press took the good up
    Phase phase_ = Phase::Resting;
    bool forVehicle_ = true;
};

}  // namespace jam::game::goods
