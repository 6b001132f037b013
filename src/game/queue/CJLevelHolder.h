#pragma once
#include "game/flow/ILevelHolder.h"
#include "game/flow/LevelType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::queue {

// The queue board's level rules: camera, reward, countdown, progress and the win latch.
class CJLevelHolder : public jam::game::flow::ILevelHolder {
public:
    // The first one created wins.
    static inline jam::Ref<CJLevelHolder> Instance;

    jam::Template Environment;
    int LevelCompleteReward = 0;
    bool AutoCalculateLevelCompleteReward = true;
    bool LevelDidCompleteInvoked = false;
    float TimeToCompleteInMinutes = 3;
    int MaximumMovesAllowedToComplete = 30;
    jam::game::flow::LevelType levelType = jam::game::flow::LevelType::Standard;
    jam::Vec3 CameraLocalPosition{22.3f, 378.2f, -43.4f};
    float OrthograghicCameraSize = 216.26f;
    bool scaleOrthographicCameraSizeWithScreenWidth = false;

    void Awake() override;
    void Start() override;

    void UpdateLevelProgress();
    void PlayerDidPlacedOnSlot() { UpdateLevelProgress(); }
    void PlayerDidPerformedMove();
    void LevelDidComplete();
    // Every counted car is seated; never true on a board that counts none.
    bool isLevelCompleted() const override;
};

}  // namespace jam::game::queue
