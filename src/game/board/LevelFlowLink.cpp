/*
 * Routes board events and queries to the level flow. An event goes to the handler set on this
 * object, or else to the flow's own receiver if there is one, so a handler replaces the flow and
 * never adds to it. The screen and camera getters take no handler: they ask the GameManager and
 * fall back on this object's reference values. Singletons are looked up at each call, so a scene's
 * managers may come and go between calls.
 */
#include "game/board/LevelFlowLink.h"

#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProgressBar.h"
#include "game/flow/MovesManager.h"
#include "game/flow/TimeManager.h"
#include "platform/render/Camera.h"

namespace Managers = jam::game::flow::Managers;
using jam::game::flow::EventManager;
using jam::game::flow::LevelProgressBar;
using jam::game::flow::LevelType;
using jam::game::flow::MovesManager;
using jam::game::flow::TimeManager;

namespace jam::game::board {

using Managers::GameManager;

void LevelFlowLink::MoveDidPerformed() {
    ++moves;
    if (moveDidPerformed)
        moveDidPerformed();
    else if (auto* gm = GameManager::Instance.get())
        gm->MoveDidPerformed();
}

void LevelFlowLink::OnWaitingSlotsFinished() {
    ++waitingFails;
    if (waitingSlotsFinished)
        waitingSlotsFinished();
    else if (auto* gm = GameManager::Instance.get())
        gm->OnWaitingSlotsFinished();
}

void LevelFlowLink::OnExtraWaitingSlotsFinished() {
    ++extraWaitingFails;
    if (extraWaitingSlotsFinished)
        extraWaitingSlotsFinished();
    else if (auto* gm = GameManager::Instance.get())
        gm->OnExtraWaitingSlotsFinished();
}

// A win without a handler goes to a static EventManager call, so unlike the other events it needs
// no instance.
void LevelFlowLink::InvokeOnGameWin() {
    ++wins;
    if (gameWin)
        gameWin();
    else
        EventManager::InvokeOnGameWin();
}

void LevelFlowLink::UpdateLevelProgress(int placed, int total) {
    if (levelProgress)
        levelProgress(placed, total);
    else if (auto* bar = LevelProgressBar::Instance.get())
        bar->UpdateLevelProgress(placed, total);
}

void LevelFlowLink::InitLimits(LevelType type, float minutes, int maxMoves, bool withMoves) {
    if (timeInit)
        timeInit(type, minutes);
    else if (auto* t = TimeManager::Instance.get())
        t->Init(type, minutes);
    // Time is set up in either case, moves only on request. Each half picks its receiver on its
    // own, so a test may replace just one.
    if (!withMoves) return;
    if (movesInit)
        movesInit(type, maxMoves);
    else if (auto* m = MovesManager::Instance.get())
        m->Init(type, maxMoves);
}

void LevelFlowLink::PlayerDidPerformedMove() {
    ++releases;
    if (playerDidPerformedMove)
        playerDidPerformedMove();
    else if (auto* m = MovesManager::Instance.get())
        m->PlayerDidPerformedMove();
}

// With neither a handler nor a MovesManager there is no budget to spend, so the answer is false.
bool LevelFlowLink::MovesSpent() const {
    if (movesSpent) return movesSpent();
    auto* m = MovesManager::Instance.get();
    return m && m->isOutOfMoves();
}

float LevelFlowLink::GetHeightRatio() const {
    if (auto* gm = GameManager::Instance.get()) return gm->GetHeightRatio();
    return static_cast<float>(jam::Camera::ScreenHeight()) / referenceResolutionHeight;
}

// Without a GameManager, a 1080 x 2400 screen against the 1080 x 1920 reference gives 0.5625 /
// 0.45 = 1.25.
float LevelFlowLink::GetScreenToReferenceAspectRatio() const {
    if (auto* gm = GameManager::Instance.get()) return gm->GetScreenToReferenceAspectRatio();
    float w = static_cast<float>(jam::Camera::ScreenWidth());
    float h = static_cast<float>(jam::Camera::ScreenHeight());
    // A screen without a size would lead to a division by zero below; 1 means no correction.
    if (w <= 0 || h <= 0) return 1;
    return (referenceResolutionWidth / referenceResolutionHeight) / (w / h);
}

float LevelFlowLink::ReferenceOrthographicCameraSize() const {
    if (auto* gm = GameManager::Instance.get()) return gm->referenceOrthographicCameraSize;
    return referenceOrthographicCameraSize;
}

bool LevelFlowLink::ScaleCameraWithScreenWidth() const {
    if (auto* gm = GameManager::Instance.get())
        return gm->scaleOrthographicCameraSizeWithScreenWidth;
    return scaleOrthographicCameraSizeWithScreenWidth;
}

// The value is kept here as well, so it can be read without a GameManager.
void LevelFlowLink::SetLevelCompleteReward(int reward) {
    levelCompleteReward = reward;
    if (auto* gm = GameManager::Instance.get()) gm->LevelCompleteReward = reward;
}

}  // namespace jam::game::board
