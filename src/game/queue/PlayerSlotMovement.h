#pragma once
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

    ObjectColor objectColor = ObjectColor::Black;
    jam::Ref<ObjectSlot> TargetSlot;
    jam::Ref<WaitingSlot> TargetWaitingSlot;
    jam::Ref<jam::NavAgent> navmeshAgent;
    PlayerSlotMovementStat playerSlotMovementStat = PlayerSlotMovementStat::None;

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
};

}  // namespace jam::game::queue
