#pragma once
#include "game/flow/ILevelHolder.h"
#include "game/flow/LevelType.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::flow {

// What every board's level holder carries as its level sets it: the board's environment, its
// limits, its reward and its camera. A board whose levels differ sets its own defaults.
class BoardLevelHolder : public ILevelHolder {
public:
    jam::Template Environment;
    LevelType levelType = LevelType::Standard;
    float TimeToCompleteInMinutes = 3;
    int MaximumMovesAllowedToComplete = 30;
    int LevelCompleteReward = 0;
    bool AutoCalculateLevelCompleteReward = true;
    bool LevelDidCompleteInvoked = false;
    jam::Vec3 CameraLocalPosition{22.3f, 378.2f, -43.4f};
    float OrthograghicCameraSize = 216.26f;
    bool scaleOrthographicCameraSizeWithScreenWidth = false;
};

}  // namespace jam::game::flow
