#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace jam::game::flow {

// The screen that asks the player to confirm leaving a level: it shows the coins of the level
// that would be lost, and giving up costs a life.
class LeaveConfirmationDisplay : public jam::Component {
public:
    jam::Ref<jam::Object> coinsDisplayParent;
    jam::Ref<jam::Text> coinsDisplay;
    jam::Ref<jam::Text> coinsDisplayAlternative;

    void GiveUpButtonDidPressed();
    void OnEnable() override;
};

}  // namespace jam::game::flow
