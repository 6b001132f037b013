#pragma once
#include "game/flow/ILevelHolder.h"
#include "game/flow/LevelType.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::grid {

// The rules of a vehicle boarding level: camera, limits, reward, one move per seat drop,
// progress as seats fill, and the win when the last passenger has sat down.
class SALevelHolder : public game::flow::ILevelHolder {
public:
    // The first one created wins.
    static inline jam::Ref<SALevelHolder> Instance;

    jam::Template Environment;
    int LevelCompleteReward = 0;
    bool AutoCalculateLevelCompleteReward = true;
    bool LevelDidCompleteInvoked = false;
    float TimeToCompleteInMinutes = 3;
    int MaximumMovesAllowedToComplete = 30;
    game::flow::LevelType levelType = game::flow::LevelType::Standard;
    jam::Vec3 CameraLocalPosition{22.3f, 378.2f, -43.4f};
    float OrthograghicCameraSize = 216.26f;

    void Awake() override;
    void Start() override;

    void PlayerDidPlacedOnSlot();
    void PlayerDidPerformedMove();
    float GetLevelProgressPercentage() const;
    bool isLevelCompleted() const override;
    void LevelDidComplete();
    // Something on the board can still seat a passenger without another move: someone walks
    // or jumps, a seat is held, or the head of the line can enter (now or once the gate
    // reopens). The out-of-moves failure waits for this to end.
    bool isBoardSettling() const override;
};

}  // namespace jam::game::grid
