#pragma once
#include <vector>

#include "game/cars/CarsLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::cars {

class CarController;

// The level a spline-car board was built from, kept on its root so tools can map the cars in
// play back to their lot cells.
class CarsBoard : public Component {
public:
    // The first one created wins while it exists.
    static inline Ref<CarsBoard> Instance;
    CarsLevel level;
    // The level's cars in file order; a car that left reads as none.
    std::vector<Ref<CarController>> cars;
    void Awake() override;
};

}  // namespace jam::game::cars
