/*
 * Ties a goods board to the level flow: it places the camera and environment on waking, gives the
 * flow its limits and a progress of zero at start, then passes on moves, progress and the win,
 * reading the counts afresh from the grid creator.
 */
#include "game/goods/GSLevelHolder.h"

#include <string>

#include "game/board/LevelCamera.h"
#include "game/board/LevelFlowLink.h"
#include "game/goods/GoodsGridCreator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using jam::game::board::GetLevelFlow;
using jam::game::board::PlaceLevelCamera;
using jam::game::flow::LevelType;

namespace jam::game::goods {

void GSLevelHolder::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    RegisterHolder();
    PlaceLevelCamera(CameraLocalPosition, OrthograghicCameraSize,
                     scaleOrthographicCameraSizeWithScreenWidth);
    if (Environment) jam::Resources::Instantiate(Environment, &gameObject());
}

void GSLevelHolder::Start() {
    auto& flow = GetLevelFlow();
    flow.InitLimits(levelType, TimeToCompleteInMinutes, MaximumMovesAllowedToComplete, true);
    int total = GoodsGridCreator::Instance ? GoodsGridCreator::Instance->TotalObjects : 0;
    jam::Log::Warning(" totalObjects " + std::to_string(total));
    flow.UpdateLevelProgress(0, total);
}

void GSLevelHolder::PlayerDidPerformedMove() {
    // On a level of another type a move changes nothing here.
    if (levelType == LevelType::MovesBased) GetLevelFlow().PlayerDidPerformedMove();
}

void GSLevelHolder::UpdateLevelProgress() {
    // Progress is measured in goods placed, while isLevelCompleted compares goods removed, so the
    // two need not reach the total together.
    if (auto* g = GoodsGridCreator::Instance.get())
        GetLevelFlow().UpdateLevelProgress(g->TotalObjectsPlaced, g->TotalObjects);
}

bool GSLevelHolder::isLevelCompleted() const {
    auto* g = GoodsGridCreator::Instance.get();
    return g && g->TotalObjects > 0 && g->ObjectsRemoved == g->TotalObjects;
}

float GSLevelHolder::GetLevelProgressPercentage() const {
    auto* g = GoodsGridCreator::Instance.get();
    return g ? g->GetObjectsRemovedPercentage() : 0.f;
}

void GSLevelHolder::LevelDidComplete() {
    if (LevelDidCompleteInvoked) return;
    // Set before the flow is told, so a win handler that calls back into this method returns at
    // once.
    LevelDidCompleteInvoked = true;
    GetLevelFlow().InvokeOnGameWin();
}

}  // namespace jam::game::goods
