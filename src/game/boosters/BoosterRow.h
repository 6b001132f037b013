#pragma once
#include <vector>

#include "game/boosters/Booster.h"

namespace jam::game::boosters {

// The row of booster buttons: shows the boosters that apply to the level in play, side by
// side and centred, and hides the others.
class BoosterRow : public jam::Component {
public:
    std::vector<jam::Ref<Booster>> boosters;
    float spacing = 200;  // reference pixels between button centres

    void Update() override;

private:
    std::vector<Booster*> shown_;
    bool laidOut_ = false;
};

}  // namespace jam::game::boosters
