#pragma once
#include "game/flow/BoardLevelHolder.h"
#include "game/flow/LevelType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::goods {

// The goods-sort level's rules: camera, limits, moves, progress and the win latch.
class GSLevelHolder : public jam::game::flow::BoardLevelHolder {
public:
    // The first one created wins.
    static inline jam::Ref<GSLevelHolder> Instance;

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
