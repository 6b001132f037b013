#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::grid {

class PlayerController;

// The passenger's animation parameters, "JumpSitOnChair" and "Speed", and what they show: the
// body bobs while it walks, and while it jumps it rises above its shadow.
class PlayerAnimationController : public jam::Component {
public:
    static constexpr float kSeatedScale = 1.55f;

    jam::Ref<jam::Object> body;
    jam::Ref<jam::Object> shadow;

    void JumpSitOnChair() { bools["JumpSitOnChair"] = true; }
    void LateUpdate() override;

    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;

private:
    float walked_ = 0;
};

}  // namespace jam::game::grid
