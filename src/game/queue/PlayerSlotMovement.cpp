/*
 * Takes one car from the jam to a vehicle seat as a state machine polled every frame. The
 * navigation agent covers the distance, then is switched off while short tweens put the car
 * exactly in place, and their callbacks mark the slot or seat occupied. A car bound for a waiting
 * slot, or parked on one, is diverted as soon as a seat is offered. Slots and seats are shared
 * with other cars, so each is reserved when chosen.
 */
#include "game/queue/PlayerSlotMovement.h"

#include "game/queue/JamLevelCreator.h"
#include "game/queue/ObjectSlotGroupManager.h"
#include "game/queue/ObjectSlotGroupsManager.h"
#include "game/queue/WaitingSlotsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace jam::game::queue {

void PlayerSlotMovement::SetAgentEnabled(bool on) {
    if (auto* a = navmeshAgent.get()) a->SetEnabled(on);
}

static bool SeatOffered(ObjectColor color) {
    auto* q = ObjectSlotGroupsManager::Instance.get();
    return q && q->isGetShownObjectSlotGroupEmptySlotAvailableOfColor(color);
}

void PlayerSlotMovement::Update() {
    using S = PlayerSlotMovementStat;
    if (playerSlotMovementStat == S::OnWayToWaitingSlot && isNavmeshPathCompleted())
        DidReachedWaitingSlot();
    if (playerSlotMovementStat == S::None) StartMovement();
    if (playerSlotMovementStat == S::OnWayToSlot && isNavmeshPathCompleted()) DidReachedSlot();
    // ReachedWaitingSlot is left out on purpose of timing: the settling tween is still moving the
    // car then, so it is diverted only once that tween has ended and the state is
    // PlacedOnWaitingSlot.
    if ((playerSlotMovementStat == S::OnWayToWaitingSlot ||
         playerSlotMovementStat == S::PlacedOnWaitingSlot) &&
        SeatOffered(objectColor)) {
        // The waiting slot is given up first, so another car can take it. The seat just seen is
        // still free, as nothing in between touches the seats.
        if (auto* w = TargetWaitingSlot.get()) w->DidEmpty();
        MoveToTargetSlot();
    }
}

void PlayerSlotMovement::StartMovement() {
    if (SeatOffered(objectColor)) {
        MoveToTargetSlot();
        return;
    }
    auto* w = WaitingSlotsManager::Instance.get();
    // With neither a seat nor a slot free, the state stays None and Update tries again next frame.
    if (w && w->GetEmptySlot()) MoveToWaitingSlot();
}

void PlayerSlotMovement::MoveToTargetSlot() {
    auto* q = ObjectSlotGroupsManager::Instance.get();
    ObjectSlot* seat = q ? q->GetShownObjectSlotGroupEmptySlotOfColor(objectColor) : nullptr;
    if (!seat) return;
    TargetSlot = seat;
    playerSlotMovementStat = PlayerSlotMovementStat::OnWayToSlot;
    // Parking switched the agent off, and isNavmeshPathCompleted is false for a disabled agent, so
    // without this the arrival would go unnoticed.
    SetAgentEnabled(true);
    auto* group = seat->parentSlotGroupManager.get();
    jam::Vec3 dest = seat->transform().position();
    // The agent drives to the vehicle's entry point if there is one, and the jump in
    // DidReachedSlot covers the rest of the way to the seat.
    if (group && group->EntryPoint) dest = group->EntryPoint->transform.position();
    if (auto* a = navmeshAgent.get()) a->SetDestination(dest);
    seat->DidReserved();
}

void PlayerSlotMovement::MoveToWaitingSlot() {
    auto* w = WaitingSlotsManager::Instance.get();
    WaitingSlot* slot = w ? w->GetEmptySlot() : nullptr;
    if (!slot) return;
    TargetWaitingSlot = slot;
    playerSlotMovementStat = PlayerSlotMovementStat::OnWayToWaitingSlot;
    SetAgentEnabled(true);
    if (auto* a = navmeshAgent.get()) a->SetDestination(slot->transform().position());
    slot->DidReserved();
}

void PlayerSlotMovement::DidReachedWaitingSlot() {
    SetAgentEnabled(false);
    playerSlotMovementStat = PlayerSlotMovementStat::ReachedWaitingSlot;
    auto* slot = TargetWaitingSlot.get();
    if (!slot) return;
    // The callback goes through a Ref and checks it, since the car may be gone before the tween
    // ends.
    jam::Ref<PlayerSlotMovement> self(this);
    jam::Tweens::Move(&gameObject(), slot->transform().position(), kSettleDuration)
        .OnComplete([self] {
            if (auto* m = self.get()) m->DidPlacedOnWaitingSlot();
        });
    jam::Tweens::Rotate(&gameObject(), slot->transform().eulerAngles(), kSettleDuration);
}

void PlayerSlotMovement::DidPlacedOnWaitingSlot() {
    playerSlotMovementStat = PlayerSlotMovementStat::PlacedOnWaitingSlot;
    // Must come before the manager is told, because the manager checks that all slots are occupied
    // to detect a full area.
    if (auto* slot = TargetWaitingSlot.get()) slot->DidOccupied();
    if (auto* w = WaitingSlotsManager::Instance.get()) w->WaitingSlotDidOccupied();
}

void PlayerSlotMovement::DidReachedSlot() {
    SetAgentEnabled(false);
    auto* seat = TargetSlot.get();
    playerSlotMovementStat = PlayerSlotMovementStat::ReachedSlot;
    if (!seat) return;
    jam::Ref<PlayerSlotMovement> self(this);
    jam::Tweens::Jump(&gameObject(), seat->transform().position(), kJumpPower, 1, kJumpDuration)
        .OnComplete([self] {
            if (auto* m = self.get()) m->DidPlacedOnSlot();
        });
    jam::Tweens::Rotate(&gameObject(), seat->transform().eulerAngles(), kJumpDuration);
}

void PlayerSlotMovement::DidPlacedOnSlot() {
    jam::Log::Info(" DidPlacedOnSlot ");
    auto* seat = TargetSlot.get();
    if (seat) {
        // The car is attached before the seat is marked occupied, so it travels along when the
        // vehicle leaves.
        if (auto* group = seat->parentSlotGroupManager.get())
            gameObject().SetParent(&group->gameObject(), true);
        seat->DidOccupied();
    }
    if (auto* creator = JamLevelCreator::Instance.get()) creator->ObjectDidPlacedOnSlot();
    playerSlotMovementStat = PlayerSlotMovementStat::PlacedOnSlot;
}

// Arrival needs a complete path, so a partial one never counts. With a stopping distance of 0.5, a
// car 0.3 away that still has a path is not there until its velocity is exactly zero.
bool PlayerSlotMovement::isNavmeshPathCompleted() const {
    auto* a = navmeshAgent.get();
    if (!a || !a->enabled()) return false;
    return !a->pathPending() && a->pathStatus() == jam::PathStatus::Complete &&
           a->remainingDistance() <= a->stoppingDistance &&
           (!a->hasPath() || a->velocity() == jam::Vec3{});
}

}  // namespace jam::game::queue
