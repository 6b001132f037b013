/*
 * Drives a car from the jam to a seat, directly or by way of a waiting slot. Update advances a
 * state machine: driving states end when the agent's path completes, and the Reached states end
 * when a jump tween calls its completion. Places are reserved when chosen and marked occupied only
 * on landing. The agent and the tweens both move the car, so the agent is switched off before a
 * jump starts.
 */
#include "game/queue/PlayerSlotMovement.h"

#include <cmath>

#include "game/queue/JamLevelCreator.h"
#include "game/queue/ObjectSlotGroupManager.h"
#include "game/queue/ObjectSlotGroupsManager.h"
#include "game/queue/WaitingSlotsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

namespace jam::game::queue {

void PlayerSlotMovement::SetAgentEnabled(bool on) {
    if (auto* a = navmeshAgent.get()) a->SetEnabled(on);
}

// Also false while no groups manager exists, so the car then falls back to a waiting slot.
static bool SeatOffered(ObjectColor color) {
    auto* q = ObjectSlotGroupsManager::Instance.get();
    return q && q->isGetShownObjectSlotGroupEmptySlotAvailableOfColor(color);
}

// The checks run in sequence on the live state, so one frame can carry a car through several
// steps. A car in state None tries again each frame until a place turns up.
void PlayerSlotMovement::Update() {
    using S = PlayerSlotMovementStat;
    HoldForCarAhead();
    if (playerSlotMovementStat == S::OnWayToWaitingSlot && isNavmeshPathCompleted())
        DidReachedWaitingSlot();
    if (playerSlotMovementStat == S::None) StartMovement();
    if (playerSlotMovementStat == S::OnWayToSlot && isNavmeshPathCompleted()) DidReachedSlot();
    // ReachedWaitingSlot is left out on purpose: the hop is still running, and its completion
    // would overwrite OnWayToSlot with PlacedOnWaitingSlot.
    if ((playerSlotMovementStat == S::OnWayToWaitingSlot ||
         playerSlotMovementStat == S::PlacedOnWaitingSlot) &&
        SeatOffered(objectColor)) {
        // Frees the waiting slot whether the car is parked there or still driving to it, so
        // another car can take it at once.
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
    if (w && w->GetEmptySlot()) MoveToWaitingSlot();
}

void PlayerSlotMovement::MoveToTargetSlot() {
    auto* q = ObjectSlotGroupsManager::Instance.get();
    ObjectSlot* seat = q ? q->GetShownObjectSlotGroupEmptySlotOfColor(objectColor) : nullptr;
    // Returning before any change leaves the state as it was, so a later Update can try again.
    if (!seat) return;
    TargetSlot = seat;
    // Must be read before the state is overwritten below.
    const bool waited = playerSlotMovementStat == PlayerSlotMovementStat::PlacedOnWaitingSlot;
    playerSlotMovementStat = PlayerSlotMovementStat::OnWayToSlot;
    seat->DidReserved();
    auto* group = seat->parentSlotGroupManager.get();
    // Only the drive aims at an entry point, the seat's own before the group's; the jump in
    // DidReachedSlot lands on the seat itself.
    jam::Vec3 dest = seat->transform().position();
    if (seat->EntryPoint)
        dest = seat->EntryPoint->transform.position();
    else if (group && group->EntryPoint)
        dest = group->EntryPoint->transform.position();
    // A car parked on a waiting slot jumps straight over to its seat, as does one already past
    // its seat on the lane.
    if ((waited && laneZ) || !DriveTowards(dest)) DidReachedSlot();
}

void PlayerSlotMovement::MoveToWaitingSlot() {
    auto* w = WaitingSlotsManager::Instance.get();
    WaitingSlot* slot = w ? w->GetEmptySlot() : nullptr;
    if (!slot) return;
    TargetWaitingSlot = slot;
    playerSlotMovementStat = PlayerSlotMovementStat::OnWayToWaitingSlot;
    slot->DidReserved();
    if (!DriveTowards(slot->transform().position())) DidReachedWaitingSlot();
}

// With a lane the path is laid by hand in up to two legs. For a lane at z = 10, a car at x = 0, z
// = 4 and a target at x = 6, the corners are (0, 4), (0, 10) and (6, 10). A car within 0.5 of the
// lane or beyond it gets false unless the target lies at least 0.5 further along the lane's
// direction.
bool PlayerSlotMovement::DriveTowards(jam::Vec3 target) {
    auto* a = navmeshAgent.get();
    if (!laneZ) {
        SetAgentEnabled(true);
        if (a) a->SetDestination(target);
        return true;
    }
    const jam::Vec3 at = transform().position();
    const jam::Vec3 up{at.x, at.y, *laneZ}, beside{target.x, at.y, *laneZ};
    // The lane runs one way, from the road's end onwards.
    if (at.z > *laneZ - 0.5f && (beside - up).x * laneDirection < 0.5f) return false;
    SetAgentEnabled(true);
    jam::NavPath path;
    path.status = jam::PathStatus::Complete;
    path.corners = {at};
    // A car already on the lane skips this corner, which would only repeat its own position.
    if (std::fabs(at.z - *laneZ) > 0.01f) path.corners.push_back(up);
    path.corners.push_back(beside);
    if (a) a->SetPath(path);
    return true;
}

void PlayerSlotMovement::HoldForCarAhead() {
    auto* a = navmeshAgent.get();
    if (!a || !a->enabled()) return;
    auto* box = GetComponent<jam::BoxCollider>();
    if (!box) return;
    const jam::Transform& t = transform();
    jam::Vec3 heading = a->velocity();
    heading.y = 0;
    // A held or standing car has no velocity to steer by, so its facing is used; otherwise it
    // could not see when the way clears.
    if (heading.Length() < 1e-3f) heading = t.forward();
    heading.y = 0;
    if (heading.Length() < 1e-3f) return;
    heading = heading.Normalized();
    const jam::Shape now = box->WorldShape();
    // This frame's travel plus the margin: at speed 60 and a frame of 0.02 s, 1.2 + 1.5 = 2.7.
    const float step = a->velocity().Length() * jam::Time::deltaTime() + kLookAhead;
    const float yaw = std::atan2(now.sinYaw, now.cosYaw) * 57.29578f;
    bool blocked = false;
    for (jam::Collider* c : jam::Physics::OverlapBox(now.center + heading * step, now.half, yaw,
                                                     jam::LayerMask::kAll, true)) {
        const jam::Object& o = c->gameObject();
        // Only objects with this car's own tag can hold it; walls and slots do not.
        if (&o == &gameObject() || o.tag != gameObject().tag) continue;
        // Already overlapping it: it cannot hold the car up (that is no way out).
        if (jam::ShapesOverlap(now, c->WorldShape())) continue;
        blocked = true;
        break;
    }
    // Written on every pass, so the car drives on by itself once nothing blocks it.
    a->isStopped = blocked;
}

void PlayerSlotMovement::DidReachedWaitingSlot() {
    SetAgentEnabled(false);
    playerSlotMovementStat = PlayerSlotMovementStat::ReachedWaitingSlot;
    auto* slot = TargetWaitingSlot.get();
    if (!slot) return;
    // The tween may outlast the car, so the callback holds a Ref and does nothing when it no
    // longer resolves.
    jam::Ref<PlayerSlotMovement> self(this);
    // A hop, so that turning into the slot it passes over the cars beside it.
    jam::Tweens::Jump(&gameObject(), slot->transform().position(), kHopPower, 1, kSettleDuration)
        .OnComplete([self] {
            if (auto* m = self.get()) m->DidPlacedOnWaitingSlot();
        });
    jam::Tweens::Rotate(&gameObject(), slot->transform().eulerAngles(), kSettleDuration);
}

void PlayerSlotMovement::DidPlacedOnWaitingSlot() {
    playerSlotMovementStat = PlayerSlotMovementStat::PlacedOnWaitingSlot;
    // The slot has to be marked before the manager is told, since the manager then checks whether
    // all slots are occupied.
    if (auto* slot = TargetWaitingSlot.get()) slot->DidOccupied();
    if (auto* w = WaitingSlotsManager::Instance.get()) w->WaitingSlotDidOccupied();
}

// Reached by finishing the drive, or straight from MoveToTargetSlot when the car jumps from where
// it stands.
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
        // Parented before DidOccupied, because filling the last seat notifies the group at once
        // and this car should already belong to it.
        if (auto* group = seat->parentSlotGroupManager.get())
            gameObject().SetParent(&group->gameObject(), true);
        seat->DidOccupied();
    }
    if (auto* creator = JamLevelCreator::Instance.get()) creator->ObjectDidPlacedOnSlot();
    playerSlotMovementStat = PlayerSlotMovementStat::PlacedOnSlot;
}

// Being within stopping distance is not enough: a car that still has a path must also have come to
// rest. A missing or disabled agent never counts as arrived.
bool PlayerSlotMovement::isNavmeshPathCompleted() const {
    auto* a = navmeshAgent.get();
    if (!a || !a->enabled()) return false;
    return !a->pathPending() && a->pathStatus() == jam::PathStatus::Complete &&
           a->remainingDistance() <= a->stoppingDistance &&
           (!a->hasPath() || a->velocity() == jam::Vec3{});
}

}  // namespace jam::game::queue
