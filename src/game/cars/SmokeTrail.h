#pragma once
#include "platform/core/Component.h"

namespace jam::game::cars {

// Puffs of smoke left behind a car on its way out, while this object is active.
class SmokeTrail : public Component {
public:
    float every = 0.07f;
    float puffSeconds = 0.45f;
    void Update() override;

private:
    float wait_ = 0;
};

}  // namespace jam::game::cars
