/*
 * Runs a boarding level from framing the camera to the win. Awake registers the holder and places
 * camera and environment, and Start hands reward, limits and zero progress to the level flow. Each
 * seated passenger then refreshes the progress from the grid's slot counts, and a full grid
 * triggers LevelDidComplete, which reports the win and sends the vehicle off. isBoardSettling
 * answers separately whether passengers may still be seated without another move.
 */
#include "game/grid/SALevelHolder.h"

#include <algorithm>

#include "game/board/LevelCamera.h"
#include "game/board/LevelFlowLink.h"
#include "game/flow/GameManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridObjectsManager.h"
#include "game/grid/PlayerController.h"
#include "game/grid/PlayerGridMovement.h"
#include "game/grid/PlayersManager.h"
#include "game/grid/SAVehicleController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

using jam::game::board::GetLevelFlow;
using jam::game::board::PlaceLevelCamera;
using jam::game::flow::LevelType;
namespace Managers = jam::game::flow::Managers;

namespace jam::game::grid {

// The aspect ratio only ever enlarges the view: with a camera size of 10, a ratio of 1.3 gives 13,
// while 0.8 is raised to 1 and leaves 10.
void SALevelHolder::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    RegisterHolder();
    // The board is framed for the reference screen; on a taller (narrower) one the camera takes
    // in more so the whole floor stays across the screen.
    PlaceLevelCamera(
        CameraLocalPosition,
        OrthograghicCameraSize * std::max(1.f, GetLevelFlow().GetScreenToReferenceAspectRatio()),
        false);
    if (Environment) jam::Resources::Instantiate(Environment, &gameObject());
}

void SALevelHolder::Start() {
    auto* grid = GridManager::Instance.get();
    const int seats = grid ? grid->GetSlotsCount() : 0;
    // The calculated reward replaces the configured one: 12 seats give 1200, and no grid gives 0.
    if (AutoCalculateLevelCompleteReward) LevelCompleteReward = seats * 100;
    auto& flow = GetLevelFlow();
    flow.SetLevelCompleteReward(LevelCompleteReward);
    flow.InitLimits(levelType, TimeToCompleteInMinutes, MaximumMovesAllowedToComplete, true);
    flow.UpdateLevelProgress(0, seats);
}

void SALevelHolder::PlayerDidPlacedOnSlot() {
    auto* grid = GridManager::Instance.get();
    if (!grid) return;
    GetLevelFlow().UpdateLevelProgress(grid->GetOccupiedSlotsCount(), grid->GetSlotsCount());
    if (GetLevelProgressPercentage() == 1.f && !LevelDidCompleteInvoked) LevelDidComplete();
}

void SALevelHolder::PlayerDidPerformedMove() {
    auto& flow = GetLevelFlow();
    flow.MoveDidPerformed();
    // The flow hears of every move, but this second call is made only in levels limited by moves.
    if (levelType == LevelType::MovesBased) flow.PlayerDidPerformedMove();
}

float SALevelHolder::GetLevelProgressPercentage() const {
    auto* grid = GridManager::Instance.get();
    return grid ? grid->GetSlotsOccupiedPercentage() : 0.f;
}

bool SALevelHolder::isLevelCompleted() const {
    return GetLevelProgressPercentage() == 1.f;
}

void SALevelHolder::LevelDidComplete() {
    if (LevelDidCompleteInvoked) return;
    // Set before the win is announced, so a call arriving from inside InvokeOnGameWin returns at
    // once and the win is reported once.
    LevelDidCompleteInvoked = true;
    GetLevelFlow().InvokeOnGameWin();
    // The door closes behind the last passenger and the vehicle drives off.
    if (auto* v = SAVehicleController::Instance.get()) v->CloseDoor();
    // With a game manager the departure is left to it; otherwise the vehicle is told to leave
    // after one second.
    if (auto* gm = Managers::GameManager::Instance.get())
        gm->VehicleOut();
    else if (auto* v = SAVehicleController::Instance.get())
        v->Invoke("DriveVehicleOut", 1.0f, [v] { v->GetOut(); });
}

bool SALevelHolder::isBoardSettling() const {
    auto* players = PlayersManager::Instance.get();
    auto* objects = GridObjectsManager::Instance.get();
    auto* grid = GridManager::Instance.get();
    if (!players || !grid) return false;
    if (players->AnyPlayerMoving() || (objects && objects->isAnyObjectDragged())) return true;
    PlayerController* head = players->Head();
    if (!head || head->stat != PlayerStat::PathCompleted) return false;
    // A closed gate counts as settling even if no seat suits the head; the search is made only
    // once the gate is open.
    if (!grid->canEnterGrid) return true;  // it reopens shortly after the last drop
    auto* g = head->gridMovement();
    if (!g) return false;
    // Ask the search without taking the seat: the head would enter on its next frame.
    auto seat = g->EmptySlot;
    auto near = g->EmptySlotNeighbour;
    auto path = g->EmptySlotNeighbourPath;
    bool can = g->GetEmptySlotNeighbour();
    // The search overwrites these three fields when it succeeds, so they are put back whatever the
    // answer. Otherwise a mere question would change the head's stored choice.
    g->EmptySlot = seat;
    g->EmptySlotNeighbour = near;
    g->EmptySlotNeighbourPath = std::move(path);
    return can;
}

}  // namespace jam::game::grid
