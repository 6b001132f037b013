/*
 * Moves a coloured car from the road to a seat in a queue vehicle, by way of a waiting slot when
 * no seat is offered. Update runs a state machine on playerSlotMovementStat: the car drives with
 * its navmesh agent, then flies the last stretch on a tween, and the landing callback sets the
 * next state. Slots and seats are reserved before the car sets off and marked occupied when it
 * lands. Cars share the air by comparing flights, so a blocked take-off leaves the state as it was
 * and is tried again on a later frame.
 */
#include "game/cars/PlayerSlotMovement.h"

#include <algorithm>
#include <cmath>

#include "game/board/IQueueFeeder.h"
#include "game/board/ObjectSlotGroupManager.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/WaitingSlotsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/math/Ease.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

namespace jam::game::cars {

void PlayerSlotMovement::SetAgentEnabled(bool on) {
    if (auto* a = navmeshAgent.get()) a->SetEnabled(on);
}

static bool SeatOffered(board::ObjectColor color) {
    auto* q = board::ObjectSlotGroupsManager::Instance.get();
    return q && q->isGetShownObjectSlotGroupEmptySlotAvailableOfColor(color);
}

// The checks are separate ifs in travel order, so a car can pass through several stages in one
// frame. Everything after the SeatOffered test is for cars that can change from waiting to a seat.
void PlayerSlotMovement::Update() {
    using S = board::PlayerSlotMovementStat;
    HoldForCarAhead();
    if (playerSlotMovementStat == S::OnWayToWaitingSlot && isNavmeshPathCompleted())
        DidReachedWaitingSlot();
    if (playerSlotMovementStat == S::None) StartMovement();
    if (playerSlotMovementStat == S::OnWayToSlot && isNavmeshPathCompleted()) DidReachedSlot();
    // A car that could not take off yet (another car in the air was in its way) tries again.
    if (playerSlotMovementStat == S::ReachedWaitingSlot && !flight_) TryHopOntoWaitingSlot();
    if (playerSlotMovementStat == S::ReachedSlot && !flight_) TryJumpIntoSeat();
    if (!SeatOffered(objectColor)) return;
    if (playerSlotMovementStat == S::OnWayToWaitingSlot) {
        // The reserved waiting slot is given back before the car turns to its seat, or it would
        // stay taken with no car coming.
        if (auto* w = TargetWaitingSlot.get()) w->DidEmpty();
        MoveToTargetSlot();
    } else if (playerSlotMovementStat == S::PlacedOnWaitingSlot) {
        board::ObjectSlot* seat = SeatInTurn();
        // It leaves its waiting slot only once it can jump straight off it.
        if (!seat ||
            (laneZ && !FlightClear(FlightTo(seat->transform(), kJumpPower, kJumpDuration))))
            return;
        if (auto* w = TargetWaitingSlot.get()) w->DidEmpty();
        MoveToTargetSlot(seat);
    }
}

// With neither a seat nor a waiting slot free the state stays None, so Update asks again next
// frame.
void PlayerSlotMovement::StartMovement() {
    if (SeatOffered(objectColor)) {
        MoveToTargetSlot();
        return;
    }
    auto* w = board::WaitingSlotsManager::Instance.get();
    if (w && w->GetEmptySlot()) MoveToWaitingSlot();
}

// Without a given seat it takes the one the groups manager offers, and does nothing if there is
// none. The drive aims at the seat's own entry point, else the group's, else the seat itself.
void PlayerSlotMovement::MoveToTargetSlot(board::ObjectSlot* seat) {
    auto* q = board::ObjectSlotGroupsManager::Instance.get();
    if (!seat) seat = q ? q->GetShownObjectSlotGroupEmptySlotOfColor(objectColor) : nullptr;
    if (!seat) return;
    TargetSlot = seat;
    // Read before the state is overwritten below; afterwards nothing would tell that the car came
    // from a waiting slot.
    const bool waited =
        playerSlotMovementStat == board::PlayerSlotMovementStat::PlacedOnWaitingSlot;
    playerSlotMovementStat = board::PlayerSlotMovementStat::OnWayToSlot;
    seat->DidReserved();
    auto* group = seat->parentSlotGroupManager.get();
    jam::Vec3 dest = seat->transform().position();
    if (seat->EntryPoint)
        dest = seat->EntryPoint->transform.position();
    else if (group && group->EntryPoint)
        dest = group->EntryPoint->transform.position();
    // A car parked on a waiting slot jumps straight over to its seat, as does one already past
    // its seat on the lane.
    if ((waited && laneZ) || !DriveTowards(dest)) DidReachedSlot();
}

// Pairs parked cars of this colour with the empty seats of the current vehicle, both ordered by x,
// so the leftmost car gets the leftmost seat. With cars at x 1, 4 and 7 and seats at -2 and 0, the
// car at 4 has rank 1 and gets the seat at 0, while the car at 7 gets null and keeps waiting. It
// is also null until the vehicle stands at the pick point.
board::ObjectSlot* PlayerSlotMovement::SeatInTurn() const {
    auto* q = board::ObjectSlotGroupsManager::Instance.get();
    auto* g = q ? q->GetCurrentObjectSlotGroup() : nullptr;
    if (!g || !g->isSlotGroupReachedOnPickPoint || g->canContainColorOfType != objectColor)
        return nullptr;
    std::vector<board::ObjectSlot*> seats;
    for (auto& seat : g->objectSlots)
        if (seat && seat->isEmpty()) seats.push_back(seat.get());
    std::sort(seats.begin(), seats.end(), [](board::ObjectSlot* a, board::ObjectSlot* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    const float x = transform().position().x;
    size_t rank = 0;
    for (PlayerSlotMovement* other : jam::Object::FindComponents<PlayerSlotMovement>()) {
        if (other == this || other->objectColor != objectColor ||
            other->playerSlotMovementStat != board::PlayerSlotMovementStat::PlacedOnWaitingSlot)
            continue;
        const float ox = other->transform().position().x;
        // Equal x is settled by address, so two cars never get the same rank and seat.
        if (ox < x || (ox == x && other < this)) ++rank;
    }
    return rank < seats.size() ? seats[rank] : nullptr;
}

void PlayerSlotMovement::MoveToWaitingSlot() {
    auto* w = board::WaitingSlotsManager::Instance.get();
    board::WaitingSlot* slot = w ? w->GetEmptySlot() : nullptr;
    if (!slot) return;
    TargetWaitingSlot = slot;
    playerSlotMovementStat = board::PlayerSlotMovementStat::OnWayToWaitingSlot;
    slot->DidReserved();
    if (!DriveTowards(slot->transform().position())) DidReachedWaitingSlot();
}

// Starts the drive, or returns false when the target is not far enough ahead on the lane; the
// caller then treats the car as arrived. With laneZ 10 and direction 1, a car at x 5, z 4 bound
// for x 8 gets the corners (5, 4), (5, 10), (8, 10). Already on the lane at x 5, it refuses a
// target at x 5.3, as 0.3 is under 0.5. Without a lane the agent finds its own path.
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
    if (std::fabs(at.z - *laneZ) > 0.01f) path.corners.push_back(up);
    path.corners.push_back(beside);
    if (a) a->SetPath(path);
    return true;
}

// Stops the agent while another car with the same tag lies just ahead. The answer is worked out
// afresh each frame, so the car moves on by itself once the way clears.
void PlayerSlotMovement::HoldForCarAhead() {
    auto* a = navmeshAgent.get();
    if (!a || !a->enabled()) return;
    auto* box = GetComponent<jam::BoxCollider>();
    if (!box) return;
    const jam::Transform& t = transform();
    jam::Vec3 heading = a->velocity();
    heading.y = 0;
    // A held car may have no velocity, so the way it faces stands in; otherwise the check would
    // end here and never release it.
    if (heading.Length() < 1e-3f) heading = t.forward();
    heading.y = 0;
    if (heading.Length() < 1e-3f) return;
    heading = heading.Normalized();
    const jam::Shape now = box->WorldShape();
    // The distance covered this frame plus a fixed look-ahead, so a standing car still looks
    // kLookAhead in front of it.
    const float step = a->velocity().Length() * jam::Time::deltaTime() + kLookAhead;
    const float yaw = std::atan2(now.sinYaw, now.cosYaw) * 57.29578f;
    bool blocked = false;
    for (jam::Collider* c : jam::Physics::OverlapBox(now.center + heading * step, now.half, yaw,
                                                     jam::LayerMask::kAll, true)) {
        const jam::Object& o = c->gameObject();
        if (&o == &gameObject() || o.tag != gameObject().tag) continue;
        // The cars seated in the vehicles are beyond the lane (a long car turning onto it comes
        // within the look-ahead of them).
        if (auto* p = o.GetComponent<PlayerSlotMovement>();
            p && p->playerSlotMovementStat == board::PlayerSlotMovementStat::PlacedOnSlot)
            continue;
        // Already overlapping it: it cannot hold the car up (that is no way out).
        if (jam::ShapesOverlap(now, c->WorldShape())) continue;
        blocked = true;
        break;
    }
    a->isStopped = blocked;
}

jam::Vec3 PlayerSlotMovement::Flight::PositionAt(float share) const {
    share = std::clamp(share, 0.f, 1.f);
    jam::Vec3 p = from + (to - from) * jam::Evaluate(jam::Ease::InOutSine, share);
    // A parabola on top of the straight line: nothing at either end, the full height at share 0.5
    // and three quarters of it at 0.25.
    p.y += height * 4.f * share * (1.f - share);
    return p;
}

jam::Quat PlayerSlotMovement::Flight::RotationAt(float share) const {
    return jam::Quat::Slerp(turnFrom, turnTo,
                            jam::Evaluate(jam::Ease::InOutSine, std::clamp(share, 0.f, 1.f)));
}

PlayerSlotMovement::Flight PlayerSlotMovement::FlightTo(const jam::Transform& place, float height,
                                                        float seconds) const {
    return {transform().position(), place.position(), transform().rotation(),
            place.rotation(),       height,           seconds};
}

// The body as an upright box turned only by its yaw; any tilt affects just where its centre lies.
// Without a collider the margin alone remains.
jam::Shape PlayerSlotMovement::BodyAt(jam::Vec3 at, const jam::Quat& rotation) const {
    auto* box = GetComponent<jam::BoxCollider>();
    const jam::Vec3 size = box ? jam::Vec3(box->size) : jam::Vec3{};
    const jam::Vec3 f = rotation * jam::Vec3::Forward();
    const float yaw = std::atan2(f.x, f.z);
    // A little larger than the body: the frames of two flights need not fall together.
    constexpr float kMargin = 0.5f;
    return jam::Shape::Box(at + rotation * (box ? jam::Vec3(box->center) : jam::Vec3{}),
                           size * 0.5f + jam::Vec3{kMargin, kMargin, kMargin}, std::cos(yaw),
                           std::sin(yaw));
}

// Plays this flight against each one in progress, at 60 steps a second, and fails on the first
// overlap. Only flying cars are compared, not parked ones. For two half-second flights there are
// 30 steps, and a car already at share 0.75 passes 1 at step 8, which ends the comparison with
// that car.
bool PlayerSlotMovement::FlightClear(const Flight& f) const {
    const int frames = std::max(2, static_cast<int>(std::ceil(f.seconds * 60)));
    for (PlayerSlotMovement* other : jam::Object::FindComponents<PlayerSlotMovement>()) {
        if (other == this || !other->flight_ || !other->gameObject().activeInHierarchy()) continue;
        const Flight& o = *other->flight_;
        for (int k = 0; k <= frames; ++k) {
            const float t = f.seconds * static_cast<float>(k) / static_cast<float>(frames);
            const float theirs = other->flightShare_ + t / std::max(1e-3f, o.seconds);
            // Landed in its own place by then.
            if (theirs > 1) break;
            const float mine = static_cast<float>(k) / static_cast<float>(frames);
            if (jam::ShapesOverlap(BodyAt(f.PositionAt(mine), f.RotationAt(mine)),
                                   other->BodyAt(o.PositionAt(theirs), o.RotationAt(theirs))))
                return false;
        }
    }
    return true;
}

// Returns false and changes nothing when the air is not clear. Otherwise flight_ is set at once,
// so a car trying later in the same frame already sees this flight. The tween is linear because
// PositionAt and RotationAt do the easing, and FlightClear relies on the share growing evenly with
// time.
bool PlayerSlotMovement::Fly(const Flight& f, std::function<void()> landed) {
    if (!FlightClear(f)) return false;
    flight_ = f;
    flightShare_ = 0;
    jam::Ref<PlayerSlotMovement> self(this);
    flightTween_ =
        jam::Tweens::To<float>([self] { return self ? self->flightShare_ : 1.f; },
                               [self](float share) {
                                   auto* m = self.get();
                                   if (!m || !m->flight_) return;
                                   m->flightShare_ = share;
                                   m->transform().SetPosition(m->flight_->PositionAt(share));
                                   m->transform().SetRotation(m->flight_->RotationAt(share));
                               },
                               1.f, f.seconds)
            .SetEase(jam::Ease::Linear)
            .SetTarget(&gameObject())
            .OnComplete([self, landed = std::move(landed)] {
                // Cleared before landed runs, so the callback finds the car out of the air. landed
                // is called even if the car is gone, which is why the callbacks check their own
                // Ref.
                if (auto* m = self.get()) m->flight_.reset();
                landed();
            });
    return true;
}

void PlayerSlotMovement::DidReachedWaitingSlot() {
    // The agent must be off before the flight starts, or it and the tween would both steer the
    // car.
    SetAgentEnabled(false);
    playerSlotMovementStat = board::PlayerSlotMovementStat::ReachedWaitingSlot;
    TryHopOntoWaitingSlot();
}

void PlayerSlotMovement::TryHopOntoWaitingSlot() {
    auto* slot = TargetWaitingSlot.get();
    if (!slot) return;
    jam::Ref<PlayerSlotMovement> self(this);
    // A hop, so that turning into the slot it passes over the cars beside it.
    Fly(FlightTo(slot->transform(), kHopPower, kSettleDuration), [self] {
        if (auto* m = self.get()) m->DidPlacedOnWaitingSlot();
    });
}

// Runs on landing. Only from this state does the car count in SeatInTurn and may Update send it on
// to a seat.
void PlayerSlotMovement::DidPlacedOnWaitingSlot() {
    playerSlotMovementStat = board::PlayerSlotMovementStat::PlacedOnWaitingSlot;
    if (auto* slot = TargetWaitingSlot.get()) slot->DidOccupied();
    if (auto* w = board::WaitingSlotsManager::Instance.get()) w->WaitingSlotDidOccupied();
}

void PlayerSlotMovement::DidReachedSlot() {
    SetAgentEnabled(false);
    playerSlotMovementStat = board::PlayerSlotMovementStat::ReachedSlot;
    TryJumpIntoSeat();
}

// Aims at the seat's pose at the moment of take-off, so each retry measures the flight anew.
void PlayerSlotMovement::TryJumpIntoSeat() {
    auto* seat = TargetSlot.get();
    if (!seat) return;
    jam::Ref<PlayerSlotMovement> self(this);
    Fly(FlightTo(seat->transform(), kJumpPower, kJumpDuration), [self] {
        if (auto* m = self.get()) m->DidPlacedOnSlot();
    });
}

// The car becomes a child of the seat's group before DidOccupied, so whatever that call sets off
// finds it already aboard. The state changes last: code called from here still sees ReachedSlot.
void PlayerSlotMovement::DidPlacedOnSlot() {
    jam::Log::Info(" DidPlacedOnSlot ");
    auto* seat = TargetSlot.get();
    if (seat) {
        if (auto* group = seat->parentSlotGroupManager.get())
            gameObject().SetParent(&group->gameObject(), true);
        seat->DidOccupied();
    }
    if (auto* feeder = board::IQueueFeeder::Current()) feeder->ObjectPlacedOnSlot();
    playerSlotMovementStat = board::PlayerSlotMovementStat::PlacedOnSlot;
}

// A disabled agent never counts as arrived, which keeps flying and parked cars out of the arrival
// checks. Being within stopping distance is not enough while a path remains; the car must also
// have come to rest.
bool PlayerSlotMovement::isNavmeshPathCompleted() const {
    auto* a = navmeshAgent.get();
    if (!a || !a->enabled()) return false;
    return !a->pathPending() && a->pathStatus() == jam::PathStatus::Complete &&
           a->remainingDistance() <= a->stoppingDistance &&
           (!a->hasPath() || a->velocity() == jam::Vec3{});
}

}  // namespace jam::game::cars
