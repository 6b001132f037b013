#pragma once
#include <cstdint>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/physics/LayerMask.h"

namespace jam {
class Body;
class Object;
}  // namespace jam

namespace jam::game::grid {

enum class JointMotion { Locked = 0, Limited = 1, Free = 2 };

// The player's hand on a seat object. A press attaches a drag point where the pick ray hit the
// seat; pointer movement moves that point to the place under the finger (dragSpeed times the
// finger's travel on the board; 1 keeps it under the finger); the seat follows it
// through a spring and damper, kept out of the other seats and inside the grid's walls; the
// release drops it, to be snapped onto the grid by its OnDragEnd list.
class DragRigidbody : public jam::Component {
public:
    float force = 600;
    float damping = 6;
    float dragSpeed = 1;
    uint32_t DragLayer = jam::LayerMask::kAll;
    // Seats the held one may not run into; the grid's edges are its walls.
    uint32_t BlockingLayer = jam::LayerMask::kAll;
    jam::Vec3 footprintHalfExtents{1, 1, 1};
    jam::Ref<jam::Object> Content;
    jam::Ref<jam::Object> ContentPlaceHolder;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free,
                zMotion = JointMotion::Free;
    jam::CallbackList OnDragStart, OnDragStay, OnDragEnd;
    jam::Vec3 deltaDrag{};  // the drag point's last move, in world units
    jam::Vec3 lastPosition{};

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const jam::PointerEvent& e) override;
    void OnPointerDrag(const jam::PointerEvent& e) override;
    void OnPointerUp(const jam::PointerEvent& e) override;
    PointerRole pointerRole() const override { return PointerRole::Press; }

    void HandleInputBegin(jam::Vec3 screenPosition);
    void HandleInput(jam::Vec3 screenPosition);
    void HandleInputEnd(jam::Vec3 screenPosition);
    // Lets go of a held seat without a release (the app lost focus, the touch was cancelled):
    // it goes back where it was picked up and no move is counted.
    void CancelDrag();
    bool isAnyObjectBetweenPoints(jam::Vec3 source, jam::Vec3 target) const;

    bool isHeld() const { return static_cast<bool>(attachment_); }
    jam::Object* attachmentPoint() const { return attachment_.get(); }

private:
    void Step(float dt);
    bool Blocked(jam::Vec3 centre) const;
    void Drop(bool released);

    jam::Ref<jam::Object> attachment_;
    jam::Ref<jam::Body> body_;
    jam::Vec3 grabOffset_{};
    jam::Vec3 grabPoint_{};  // where the pick ray met the seat
    jam::Vec3 velocity_{};
    jam::Vec3 placeHolderLocal_{};
    jam::Ref<jam::Object> placeHolderParent_;
    jam::Vec3 pickedUpAt_{};
    jam::CallbackHandle background_;
};

}  // namespace jam::game::grid
