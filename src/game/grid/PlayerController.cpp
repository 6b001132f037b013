/*
 * Takes one passenger from the waiting path to a seat, with stat as the state that decides what
 * each frame does. It follows the path first, then asks every frame for a way to an empty seat
 * once the managers allow it, walks there, jumps and sits. The path and grid movers do the walking
 * and are switched on only for their own stage. PlayerAnimationController reads stat and
 * CurrentSpeed to draw the walk, the jump and the seated figure.
 */
#include "game/grid/PlayerController.h"

#include "game/flow/VibrationManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridObjectsManager.h"
#include "game/grid/PlayerAnimationController.h"
#include "game/grid/PlayerGridMovement.h"
#include "game/grid/PlayerPathMovement.h"
#include "game/grid/PlayersManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

using jam::game::flow::VibrationManager;

namespace jam::game::grid {

void PlayerController::Awake() {
    grid_ = GetComponent<PlayerGridMovement>();
    path_ = GetComponent<PlayerPathMovement>();
    animation_ = GetComponent<PlayerAnimationController>();
    collider_ = GetComponent<jam::Collider>();
    if (auto* g = grid_.get()) {
        g->MaxSpeed = MaxSpeed;
        g->SetEnabled(false);
        if (g->agent) g->agent->SetEnabled(false);
        if (g->pathCart) g->pathCart->SetEnabled(false);
    }
    if (auto* p = path_.get()) {
        p->MaxSpeed = MaxSpeed;
        p->SetEnabled(false);
        if (p->pathCart) p->pathCart->SetEnabled(false);
    }
    // Without this the first Update would measure a leap from wherever last_ began.
    last_ = transform().position();
}

void PlayerController::Start() {
    stat = PlayerStat::InPath;
    if (auto* p = path_.get()) {
        p->FollowPath();
        p->SetEnabled(true);
    }
}

void PlayerController::Update() {
    const jam::Vec3 now = transform().position();
    const float dt = jam::Time::deltaTime();
    // Speed is measured from the distance really covered, whichever mover or tween caused it: 0.5
    // units in 0.02 s gives 25. A frame of zero length gives 0 instead of a division by zero.
    CurrentSpeed = dt > 0 ? jam::Vec3::Distance(now, last_) / dt : 0.f;
    last_ = now;
    if (stat != PlayerStat::PathCompleted) {
        waitedForSeat_ = 0;
        return;
    }
    auto* players = PlayersManager::Instance.get();
    auto* grid = GridManager::Instance.get();
    if (!players || !grid || !players->CanMovePlayerInGrid() || !grid->CanEnterGrid()) {
        waitedForSeat_ = 0;
        return;
    }
    auto* g = grid_.get();
    if (!g) return;
    g->SetEnabled(true);
    // A failed search leaves stat alone, so it is tried again next frame. waitedForSeat_ therefore
    // counts only unbroken time in which entry was allowed but no seat could be had; a closed gate
    // sets it back to 0.
    if (g->GetToEmptyNodeSlot()) {
        stat = PlayerStat::OnWayToEmptySlot;
        waitedForSeat_ = 0;
        players->PlayerDidEnterGrid(&gameObject());
    } else {
        waitedForSeat_ += dt;
    }
}

bool PlayerController::MovingInPathOrGrid() const {
    switch (stat) {
        case PlayerStat::InPath:
            return path_ && path_->state == PathFollowState::Following;
        case PlayerStat::OnWayToEmptySlot:
            return grid_ && grid_->movementStat == MovementStat::Following;
        // The jump is run by a tween, not a mover, so it counts as moving until the landing
        // changes stat.
        case PlayerStat::DidReachedSlot:
            return true;
        default:
            return false;
    }
}

bool PlayerController::isPlayerMovingInPathOrGrid() {
    isPlayerMoving = MovingInPathOrGrid();
    return isPlayerMoving;
}

void PlayerController::PathDidCompleted() {
    stat = PlayerStat::PathCompleted;
    if (auto* p = path_.get()) p->SetEnabled(false);
}

void PlayerController::DidReachedSlot() {
    stat = PlayerStat::DidReachedSlot;
    if (auto* g = grid_.get()) g->SetEnabled(false);
    if (auto* c = collider_.get()) c->SetEnabled(false);
    auto* grid = GridManager::Instance.get();
    auto* objects = GridObjectsManager::Instance.get();
    const NodeInfo* seat = nullptr;
    if (grid && grid_ && grid_->EmptySlot)
        seat = grid->GetNode(grid_->EmptySlot->i, grid_->EmptySlot->j);
    // The passenger becomes a child of the seat's object, so it travels along when the seat moves,
    // and the turn to zero below is relative to that seat.
    if (seat && seat->gridObject) gameObject().SetParent(seat->gridObject.get());
    // With no seat node to aim at, the jump starts from and returns to the passenger's own place,
    // plus the slot offset.
    jam::Vec3 to = transform().position();
    if (seat && seat->Instance) to = seat->Instance->transform.position();
    if (objects) to += objects->playerPositionInSlot;
    jam::Ref<PlayerController> self(this);
    // The passenger may be gone before the jump ends, so the callback tests the reference first.
    jam::Tweens::Jump(&gameObject(), to, kJumpHeight, 1, kJumpSeconds).OnComplete([self] {
        if (self) self->DidPlacedOnSlot();
    });
    if (auto* a = animation_.get()) a->JumpSitOnChair();
    jam::Tweens::LocalRotate(&gameObject(), {0, 0, 0}, kJumpSeconds);
}

void PlayerController::DidPlacedOnSlot() {
    if (auto* v = VibrationManager::Instance.get()) v->VibrateShort();
    // Set before the manager is told, so whatever it reads from this passenger already says
    // seated.
    stat = PlayerStat::DidPlacedOnSlot;
    if (auto* players = PlayersManager::Instance.get()) players->PlayerDidPlacedOnSlot();
}

}  // namespace jam::game::grid
