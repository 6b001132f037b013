#pragma once
#include "game/board/ObjectSlot.h"
#include "game/board/SlotStat.h"
#include "game/board/WaitingSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::goods {

// Carries a removed good to a seat of the vehicle at the pick point, or to a waiting slot until
// a seat for it is offered. Disabled until its good leaves the shelf.
class GSPlayerSlotMovement : public jam::Component {
public:
    static constexpr float kJumpPower = 100.f;
    static constexpr float kJumpDuration = 0.5f;

    int objectID = 0;
    jam::Ref<game::board::ObjectSlot> TargetSlot;
    jam::Ref<game::board::WaitingSlot> TargetWaitingSlot;
    game::board::PlayerSlotMovementStat playerSlotMovementStat =
        game::board::PlayerSlotMovementStat::None;

    void Update() override;
    void StartMovement();
    void MoveToTargetSlot();
    void MoveToWaitingSlot();
    void DidPlacedOnSlot();
    void DidPlacedOnWaitingSlot();

private:
    void Detach();
};

}  // namespace jam::game::goods
