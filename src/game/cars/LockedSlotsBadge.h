#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::cars {

// The look of extra waiting slots the player has not yet been granted: their places dimmed,
// with a padlock and a "+" (the extra-slots booster opens them). It shows while its group of
// slots is hidden and goes once the group is shown.
class LockedSlotsBadge : public Component {
public:
    Ref<Object> group;
    Ref<Object> look;
    void Update() override;
};

}  // namespace jam::game::cars
