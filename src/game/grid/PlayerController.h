#pragma once
#include "game/grid/GridTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace jam {
class Collider;
}

namespace jam::game::grid {

class PlayerGridMovement;
class PlayerPathMovement;
class PlayerAnimationController;

// One passenger's life: walks the line, enters the grid when the gate is open and a seat of its
// colour can be reached, walks there, jumps onto the seat and sits.
class PlayerController : public jam::Component {
public:
    PlayerStat stat = PlayerStat::Idle;
    float MaxSpeed = 100;
    float CurrentSpeed = 0;
    board::ObjectColor ObjectColor = board::ObjectColor::Blue;
    bool isPlayerMoving = false;

    static constexpr float kJumpHeight = 50;
    static constexpr float kJumpSeconds = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool isPlayerMovingInPathOrGrid();
    // At the entrance, free to board, with no free seat of its colour it can walk to: for this
    // many seconds (0 otherwise).
    float waitedForSeat() const { return waitedForSeat_; }
    // The same answer, without storing it.
    bool MovingInPathOrGrid() const;
    void PathDidCompleted();
    void DidReachedSlot();
    void DidPlacedOnSlot();

    PlayerGridMovement* gridMovement() const { return grid_.get(); }
    PlayerPathMovement* pathMovement() const { return path_.get(); }

private:
    float waitedForSeat_ = 0;
    jam::Ref<PlayerGridMovement> grid_;
    jam::Ref<PlayerPathMovement> path_;
    jam::Ref<PlayerAnimationController> animation_;
    jam::Ref<jam::Collider> collider_;
    jam::Vec3 last_{};
};

}  // namespace jam::game::grid
