#pragma once
#include "game/flow/ILevelHolder.h"
#include "game/flow/LevelType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::goods {

// The goods-sort level's rules: camera, limits, moves, progress and the win latch.
class GSLevelHolder : public jam::game::flow::ILevelHolder {
public:
    // The first one created wins.
    static inline jam::Ref<GSLevelHolder> Instance;

    jam::Template Environment;
    jam::game::flow::LevelType levelType = jam::game::flow::LevelType::Standard;
    float TimeToCompleteInMinutes = 3.0f;
    int MaximumMovesAllowedToComplete = 30;
    jam::Vec3 CameraLocalPosition{22.3f, 378.2f, -43.4f};
    float OrthograghicCameraSize = 216.26f;
    bool scaleOrthographicCameraSizeWithScreenWidth = false;
    bool LevelDidCompleteInvoked = false;
    int LevelCompleteReward = 0;
    bool AutoCalculateLevelCompleteReward = true;

    void Awake() override;
    void Start() override;

    void PlayerDidPerformedMove();
    void UpdateLevelProgress();
    // Every good has left the shelves; never true on a board without goods.
    bool isLevelCompleted() const override;
    float GetLevelProgressPercentage() const;
    void LevelDidComplete();
    void OnAllContainersCurrentObjectRemoved() {}
};

}  // namespace jam::game::goods
