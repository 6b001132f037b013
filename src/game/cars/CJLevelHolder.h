#pragma once
#include "game/flow/BoardLevelHolder.h"
#include "game/flow/LevelType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::cars {

// The queue board's level rules: camera, reward, countdown, progress and the win latch.
class CJLevelHolder : public jam::game::flow::BoardLevelHolder {
public:
    // The first one created wins.
    static inline jam::Ref<CJLevelHolder> Instance;

    void Awake() override;
    void Start() override;

    void UpdateLevelProgress();
    void PlayerDidPlacedOnSlot() { UpdateLevelProgress(); }
    void PlayerDidPerformedMove();
    void LevelDidComplete();
    // Every counted car is seated; never true on a board that counts none.
    bool isLevelCompleted() const override;
};

}  // namespace jam::game::cars
