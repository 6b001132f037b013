#pragma once
#include <vector>

#include "game/board/WaitingSlot.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::board {

// An extra group of waiting slots, hidden until the extra-slots booster grants it.
class WaitingSlotGroupManager : public jam::Component {
public:
    std::vector<jam::Ref<WaitingSlot>> waitingSlots;
    jam::CallbackList onGroupDisabled, onGroupEnabled;

    void DisableGroup() {
        for (auto& s : waitingSlots)
            if (s) s->SetEnabled(false);
        onGroupDisabled.Invoke();
    }
    void EnableGroup() {
        for (auto& s : waitingSlots)
            if (s) s->SetEnabled(true);
        onGroupEnabled.Invoke();
    }
};

}  // namespace jam::game::board
