#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::cars {

class CarController;

// Which spline car the player is swiping now; written and cleared by the cars themselves.
class CarManager : public jam::Component {
public:
    // Every new one replaces the last.
    static inline jam::Ref<CarManager> Instance;
    jam::Ref<CarController> currentSwipeCar;

    void Awake() override;
};

}  // namespace jam::game::cars
