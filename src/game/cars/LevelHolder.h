#pragma once
#include "game/flow/BoardLevelHolder.h"
#include "game/flow/EventManager.h"
#include "game/flow/LevelType.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::cars {

// The rules of a car-only level: it counts its cars and the checkpoint passes, pays 100 coins a
// car, and is won on the first frame with no car left.
class LevelHolder : public game::flow::BoardLevelHolder {
public:
    static constexpr int kRewardPerCar = 100;
    // The first one created wins while it exists.
    static inline Ref<LevelHolder> Instance;

    int totalCarCount = 0;
    int passCarCount = 0;
    int passCarCountTemp = 0;
    bool isGameCompleted = false;

    // A car lot is seen from straight above, closer than the other boards.
    LevelHolder() {
        CameraLocalPosition = {0, 600, 0};
        OrthograghicCameraSize = 120;
    }

    bool isLevelCompleted() const override { return isGameCompleted; }
    void IncreasePassCarCount();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CountCars();
    game::flow::EventManager::HandlerId handler_ = 0;
    bool environmentMade_ = false;
};

}  // namespace jam::game::cars
