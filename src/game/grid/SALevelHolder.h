#pragma once
#include "game/flow/BoardLevelHolder.h"
#include "game/flow/LevelType.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::grid {

// The rules of a vehicle boarding level: camera, limits, reward, one move per seat drop,
// progress as seats fill, and the win when the last passenger has sat down.
class SALevelHolder : public game::flow::BoardLevelHolder {
public:
    // The first one created wins.
    static inline jam::Ref<SALevelHolder> Instance;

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
