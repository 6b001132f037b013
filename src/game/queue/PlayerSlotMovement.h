#pragma once
#include <optional>
#include "game/queue/ObjectSlot.h"
#include "game/queue/SlotStat.h"
#include "game/queue/WaitingSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavAgent.h"

namespace jam::game::queue {

// A queue-board car that has left the jam: it drives to a seat of its colour at the pick point,
// or to a free waiting slot until such a seat is offered.
class PlayerSlotMovement : public jam::Component {
public:
    static constexpr float kSettleDuration = 0.25f;
    static constexpr float kJumpDuration = 0.5f;
    static constexpr float kJumpPower = 100.f;
    // The hop onto a waiting slot: high enough to clear the cars parked beside it.
    static constexpr float kHopPower = 40.f;
    // How far ahead of its nose a driving car looks for another car in its way.
    static constexpr float kLookAhead = 1.5f;

    ObjectColor objectColor = ObjectColor::Black;
    jam::Ref<ObjectSlot> TargetSlot;
    jam::Ref<WaitingSlot> TargetWaitingSlot;
    jam::Ref<jam::NavAgent> navmeshAgent;
    PlayerSlotMovementStat playerSlotMovementStat = PlayerSlotMovementStat::None;
    // The yard's one-way lane (world z), when it has one: a car drives up to it, along it, and
    // stops beside its seat or waiting slot to jump in, so it never crosses the waiting area or
    // the cars in it. Without one it drives to its target over the navigation area.
    std::optional<float> laneZ;
    float laneDirection = 1;  // +1: the lane runs towards +x, -1: towards -x

    void Update() override;
    void StartMovement();
    void MoveToTargetSlot();
    void MoveToWaitingSlot();
    void DidReachedWaitingSlot();
    void DidPlacedOnWaitingSlot();
    void DidReachedSlot();
    void DidPlacedOnSlot();
    bool isNavmeshPathCompleted() const;

private:
    void SetAgentEnabled(bool on);
    // Sends the agent to stop beside target (along the lane when there is one); false when the
    // lane would take it backwards, so it jumps from where it is instead.
    bool DriveTowards(jam::Vec3 target);
    // Holds the agent while another car stands just ahead of it.
    void HoldForCarAhead();
};

}  // namespace jam::game::queue
