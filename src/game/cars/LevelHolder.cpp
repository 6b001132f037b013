/*
 * Takes a car-only level from set-up to its win. OnEnable makes the scenery and counts the cars,
 * which must precede Start because Start hands the reward and total to the level flow. LateUpdate
 * then turns the live car count into progress and finally the win. Checkpoint passes are only
 * tallied and logged; they play no part in winning.
 */
#include "game/cars/LevelHolder.h"

#include <string>

#include "game/board/LevelCamera.h"
#include "game/board/LevelFlowLink.h"
#include "game/cars/CarController.h"
#include "game/cars/CheckPointEvent.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

using jam::game::board::GetLevelFlow;
using jam::game::board::PlaceLevelCamera;

namespace jam::game::cars {

void LevelHolder::Awake() {
    RegisterFirstInstance(Instance, this);
    RegisterHolder();
    PlaceLevelCamera(CameraLocalPosition, OrthograghicCameraSize,
                     scaleOrthographicCameraSizeWithScreenWidth);
}

void LevelHolder::OnEnable() {
    // The flag outlives a disable, so enabling the holder again does not add a second copy of the
    // scenery.
    if (!environmentMade_ && Environment) {
        environmentMade_ = true;
        Resources::Instantiate(Environment, &gameObject());
    }
    if (!handler_) handler_ = SubscribeToCheckPoints(this, &LevelHolder::IncreasePassCarCount);
    CountCars();
}

void LevelHolder::CountCars() {
    totalCarCount = 0;
    for (auto* c : gameObject().GetComponentsInChildren<CarController>(false)) {
        (void)c;
        ++totalCarCount;
    }
    LevelCompleteReward = totalCarCount * kRewardPerCar;
}

void LevelHolder::Start() {
    auto& flow = GetLevelFlow();
    // The win flow pays what the holder hands over here.
    flow.SetLevelCompleteReward(LevelCompleteReward);
    // No move budget on this board: the moves counter stays hidden.
    flow.InitLimits(levelType, TimeToCompleteInMinutes, 0, true);
    flow.UpdateLevelProgress(0, totalCarCount);
}

void LevelHolder::IncreasePassCarCount() {
    ++passCarCount;
    Log::Info(" Cars Passed " + std::to_string(passCarCount));
}

void LevelHolder::LateUpdate() {
    if (isGameCompleted) return;
    const int n = GetCarCensus().live;
    // Progress is sent only when the live count changes. With 5 cars counted and 3 live it reports
    // 2 of 5; more live cars than were counted reports 0, not a negative number.
    if (n != passCarCountTemp && totalCarCount > 0)
        GetLevelFlow().UpdateLevelProgress(totalCarCount - n < 0 ? 0 : totalCarCount - n,
                                           totalCarCount);
    passCarCountTemp = n;
    if (n != 0) return;
    // Latched: the win is raised once, and the holder stays for the level flow's questions.
    isGameCompleted = true;
    GetLevelFlow().InvokeOnGameWin();
}

void LevelHolder::OnDisable() {
    UnsubscribeFromCheckPoints(handler_);
}

// Repeating OnDisable does no harm, since unsubscribing zeroes the id and a zero id is skipped.
void LevelHolder::OnDestroy() {
    OnDisable();
}

}  // namespace jam::game::cars
