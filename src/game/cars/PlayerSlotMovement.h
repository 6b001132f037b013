#pragma once
#include <functional>
#include <optional>

#include "game/board/ObjectSlot.h"
#include "game/board/SlotStat.h"
#include "game/board/WaitingSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Shape.h"
#include "platform/tween/Tween.h"

namespace jam::game::cars {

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

    board::ObjectColor objectColor = board::ObjectColor::Black;
    jam::Ref<board::ObjectSlot> TargetSlot;
    jam::Ref<board::WaitingSlot> TargetWaitingSlot;
    jam::Ref<jam::NavAgent> navmeshAgent;
    board::PlayerSlotMovementStat playerSlotMovementStat = board::PlayerSlotMovementStat::None;
    // The yard's one-way lane (world z), when it has one: a car drives up to it, along it, and
    // stops beside its seat or waiting slot to jump in, so it never crosses the waiting area or
    // the cars in it. Without one it drives to its target over the navigation area.
    std::optional<float> laneZ;
    float laneDirection = 1;  // +1: the lane runs towards +x, -1: towards -x

    // A hop onto a waiting slot or a jump into a seat, worked out here rather than by a tween of
    // its own, so that where a car will be on any later frame is known before it takes off.
    // It lifts before it moves across and comes straight down at the end, so near the ground
    // it stays over its own place.
    struct Flight {
        jam::Vec3 from, to;
        jam::Quat turnFrom, turnTo;
        float height = 0, seconds = 0;
        jam::Vec3 PositionAt(float share) const;
        jam::Quat RotationAt(float share) const;
    };

    void Update() override;
    void StartMovement();
    // To the first free seat of its colour, or to this one.
    void MoveToTargetSlot(board::ObjectSlot* seat = nullptr);
    void MoveToWaitingSlot();
    void DidReachedWaitingSlot();
    void DidPlacedOnWaitingSlot();
    void DidReachedSlot();
    void DidPlacedOnSlot();
    bool isNavmeshPathCompleted() const;
    // In the air between its lane or waiting slot and its place.
    bool inFlight() const { return flight_.has_value(); }

private:
    void SetAgentEnabled(bool on);
    // Sends the agent to stop beside target (along the lane when there is one); false when the
    // lane would take it backwards, so it jumps from where it is instead.
    bool DriveTowards(jam::Vec3 target);
    // Holds the agent while another car stands just ahead of it.
    void HoldForCarAhead();
    // The seat a car on a waiting slot takes now, if any: of the cars waiting for a seat of its
    // colour the n-th from the left takes the n-th free seat from the left, so their jumps
    // never cross; none when there is no seat left for it.
    board::ObjectSlot* SeatInTurn() const;
    Flight FlightTo(const jam::Transform& place, float height, float seconds) const;
    // Whether the flight would meet no other car in the air on any of its frames.
    bool FlightClear(const Flight& f) const;
    // Takes off when the flight is clear of every car in the air: whether it did.
    bool Fly(const Flight& f, std::function<void()> landed);
    jam::Shape BodyAt(jam::Vec3 at, const jam::Quat& rotation) const;
    void TryJumpIntoSeat();
    void TryHopOntoWaitingSlot();

    std::optional<Flight> flight_;
    float flightShare_ = 0;
    jam::Tween flightTween_;
};

}  // namespace jam::game::cars
