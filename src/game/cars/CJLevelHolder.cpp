/*
 * Connects the queue board to the shared level flow. Awake registers the holder and sets up the
 * view; Start then hands over reward and limits, and later calls pass on progress, moves and the
 * win. The car counts are read from JamLevelCreator each time, so nothing here can drift from
 * them.
 */
#include "game/cars/CJLevelHolder.h"

#include "game/board/LevelCamera.h"
#include "game/board/LevelFlowLink.h"
#include "game/cars/JamLevelCreator.h"
#include "platform/core/Engine.h"

using jam::game::flow::LevelType;

namespace jam::game::cars {

void CJLevelHolder::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    RegisterHolder();
    board::PlaceLevelCamera(CameraLocalPosition, OrthograghicCameraSize,
                            scaleOrthographicCameraSizeWithScreenWidth);
    if (Environment) jam::Resources::Instantiate(Environment, &gameObject());
}

void CJLevelHolder::Start() {
    auto* creator = JamLevelCreator::Instance.get();
    // Needs the creator's total to be counted by now: 12 objects give 120. Without a creator the
    // configured reward stands.
    if (AutoCalculateLevelCompleteReward && creator)
        LevelCompleteReward = creator->TotalObjects * 10;
    auto& flow = board::GetLevelFlow();
    flow.SetLevelCompleteReward(LevelCompleteReward);
    // The move budget is not wired on this board; the moves counter is hidden unless a level
    // asks for one.
    flow.InitLimits(levelType, TimeToCompleteInMinutes, MaximumMovesAllowedToComplete,
                    levelType != LevelType::MovesBased);
    UpdateLevelProgress();
}

void CJLevelHolder::UpdateLevelProgress() {
    if (auto* c = JamLevelCreator::Instance.get())
        board::GetLevelFlow().UpdateLevelProgress(c->TotalObjectsPlaced, c->TotalObjects);
}

void CJLevelHolder::PlayerDidPerformedMove() {
    if (levelType == LevelType::MovesBased) board::GetLevelFlow().PlayerDidPerformedMove();
}

void CJLevelHolder::LevelDidComplete() {
    // Set before the flow is told, so a repeated or nested call cannot report the win twice.
    if (LevelDidCompleteInvoked) return;
    LevelDidCompleteInvoked = true;
    board::GetLevelFlow().InvokeOnGameWin();
}

bool CJLevelHolder::isLevelCompleted() const {
    auto* c = JamLevelCreator::Instance.get();
    // Without the zero check, 0 == 0 would count as a win.
    return c && c->TotalObjects > 0 && c->TotalObjectsPlaced == c->TotalObjects;
}

}  // namespace jam::game::cars
