/*
 * Moves a good that has left its shelf by jumps, driven by playerSlotMovementStat. From None it
 * goes straight to a seat, or to a waiting slot and from there to a seat once one is offered. Each
 * move detaches the good, records its target and status, starts the tweens and reserves the
 * target; the matching DidPlaced method finishes the job when the jump ends. Seats and waiting
 * slots belong to their managers, which are looked up again on each move.
 */
#include "game/goods/GSPlayerSlotMovement.h"

#include "game/board/GameSound.h"
#include "game/board/ObjectSlotGroupManager.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/goods/GoodsGridCreator.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

using jam::game::board::ObjectSlot;
using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::PlayerSlotMovementStat;
using jam::game::board::PlayGameSound;
using jam::game::board::WaitingSlot;
using jam::game::board::WaitingSlotsManager;
using jam::game::flow::SoundName;

namespace jam::game::goods {

static bool SeatOffered(int objectID) {
    auto* q = ObjectSlotGroupsManager::Instance.get();
    return q && q->isGetShownObjectSlotGroupEmptySlotAvailableOfObjectID(objectID);
}

void GSPlayerSlotMovement::Update() {
    // With neither a seat nor a waiting slot free the status stays None, so the search is repeated
    // on the next frame.
    if (playerSlotMovementStat == PlayerSlotMovementStat::None) StartMovement();
    if (playerSlotMovementStat == PlayerSlotMovementStat::PlacedOnWaitingSlot &&
        SeatOffered(objectID)) {
        // The waiting slot is told it is empty at take-off, not when the good lands in its seat.
        if (auto* w = TargetWaitingSlot.get()) w->DidEmpty();
        MoveToTargetSlot();
    }
}

void GSPlayerSlotMovement::StartMovement() {
    // A seat comes first; the waiting area is tried when none is offered for this objectID.
    if (SeatOffered(objectID)) {
        MoveToTargetSlot();
        return;
    }
    auto* w = WaitingSlotsManager::Instance.get();
    if (w && w->GetEmptySlot()) MoveToWaitingSlot();
}

// The good leaves its shelf but stays inside the level, keeping where it is on screen.
void GSPlayerSlotMovement::Detach() {
    jam::Object* root =
        GoodsGridCreator::Instance ? &GoodsGridCreator::Instance->gameObject() : nullptr;
    gameObject().SetParent(root, true);
}

void GSPlayerSlotMovement::MoveToTargetSlot() {
    auto* q = ObjectSlotGroupsManager::Instance.get();
    ObjectSlot* seat = q ? q->GetShownObjectSlotGroupEmptySlotOfObjectID(objectID) : nullptr;
    if (!seat) return;
    PlayGameSound(SoundName::ObjectMoved);
    Detach();
    TargetSlot = seat;
    playerSlotMovementStat = PlayerSlotMovementStat::OnWayToSlot;
    // The jump ends half a second later, when this component may be gone, so the callback goes
    // through a Ref and checks it.
    jam::Ref<GSPlayerSlotMovement> self(this);
    jam::Tweens::Jump(&gameObject(), seat->transform().position(), kJumpPower, 1, kJumpDuration)
        .OnComplete([self] {
            if (auto* m = self.get()) m->DidPlacedOnSlot();
        });
    jam::Tweens::Rotate(&gameObject(), seat->transform().eulerAngles(), kJumpDuration);
    // The seat is reserved in the same call that starts the jump; DidOccupied follows on landing.
    seat->DidReserved();
}

void GSPlayerSlotMovement::MoveToWaitingSlot() {
    auto* w = WaitingSlotsManager::Instance.get();
    WaitingSlot* slot = w ? w->GetEmptySlot() : nullptr;
    if (!slot) return;
    PlayGameSound(SoundName::ObjectMoved);
    Detach();
    TargetWaitingSlot = slot;
    playerSlotMovementStat = PlayerSlotMovementStat::OnWayToWaitingSlot;
    jam::Ref<GSPlayerSlotMovement> self(this);
    jam::Tweens::Jump(&gameObject(), slot->transform().position(), kJumpPower, 1, kJumpDuration)
        .OnComplete([self] {
            if (auto* m = self.get()) m->DidPlacedOnWaitingSlot();
        });
    jam::Tweens::Rotate(&gameObject(), slot->transform().eulerAngles(), kJumpDuration);
    slot->DidReserved();
}

void GSPlayerSlotMovement::DidPlacedOnWaitingSlot() {
    PlayGameSound(SoundName::ObjectPlacedOnWaitingSlot);
    playerSlotMovementStat = PlayerSlotMovementStat::PlacedOnWaitingSlot;
    if (auto* slot = TargetWaitingSlot.get()) slot->DidOccupied();
    // The manager is told after the slot itself, so it finds this slot already marked as occupied.
    if (auto* w = WaitingSlotsManager::Instance.get()) w->WaitingSlotDidOccupied();
}

void GSPlayerSlotMovement::DidPlacedOnSlot() {
    PlayGameSound(SoundName::ObjectPlacedOnSlot);
    jam::Log::Info(" DidPlacedOnSlot ");
    auto* seat = TargetSlot.get();
    // The good joins its vehicle's group before the seat hears it is occupied, so whatever that
    // sets off finds the good already attached.
    if (seat)
        if (auto* group = seat->parentSlotGroupManager.get())
            gameObject().SetParent(&group->gameObject(), true);
    if (seat) seat->DidOccupied();
    if (auto* g = GoodsGridCreator::Instance.get()) g->ObjectDidPlacedOnSlot();
    // Changed last: until then the status reads OnWayToSlot, which GoodsBot::BoardAtRest takes as
    // a board still busy.
    playerSlotMovementStat = PlayerSlotMovementStat::PlacedOnSlot;
}

}  // namespace jam::game::goods
