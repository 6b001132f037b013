/*
 * Passes level events from the queue board to whichever callbacks are set, and counts some of
 * them. An unset callback is skipped while its counter still rises. Counters go up before the
 * call, so a callback that reads them sees the current event included.
 */
#include "game/queue/LevelFlowLink.h"

#include "platform/render/Camera.h"

void LevelFlowLink::MoveDidPerformed() {
    ++moves;
    if (moveDidPerformed) moveDidPerformed();
}

void LevelFlowLink::OnWaitingSlotsFinished() {
    ++waitingFails;
    if (waitingSlotsFinished) waitingSlotsFinished();
}

void LevelFlowLink::OnExtraWaitingSlotsFinished() {
    ++extraWaitingFails;
    if (extraWaitingSlotsFinished) extraWaitingSlotsFinished();
}

void LevelFlowLink::InvokeOnGameWin() {
    ++wins;
    if (gameWin) gameWin();
}

void LevelFlowLink::UpdateLevelProgress(int placed, int total) {
    if (levelProgress) levelProgress(placed, total);
}

// The time limit is announced in either case; the move limit only when withMoves is true.
void LevelFlowLink::InitLimits(LevelType type, float minutes, int maxMoves, bool withMoves) {
    if (timeInit) timeInit(type, minutes);
    if (withMoves && movesInit) movesInit(type, maxMoves);
}

void LevelFlowLink::PlayerDidPerformedMove() {
    ++releases;
    if (playerDidPerformedMove) playerDidPerformedMove();
}

void LevelFlowLink::HelpDidCompleted(int index) {
    if (helpDidCompleted) helpDidCompleted(index);
}

float LevelFlowLink::GetHeightRatio() const {
    return static_cast<float>(jam::Camera::ScreenHeight()) / referenceResolutionHeight;
}

// Above 1 when the screen is narrower than the reference, below 1 when wider. A screen without a
// size gives the neutral 1 instead of dividing by zero.
float LevelFlowLink::GetScreenToReferenceAspectRatio() const {
    float w = static_cast<float>(jam::Camera::ScreenWidth());
    float h = static_cast<float>(jam::Camera::ScreenHeight());
    if (w <= 0 || h <= 0) return 1;
    return (referenceResolutionWidth / referenceResolutionHeight) / (w / h);
}
