#pragma once
#include <vector>

#include "game/queue/WaitingSlot.h"
#include "game/queue/WaitingSlotGroupManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The waiting area: overflow for movers whose vehicle is not at the pick point. Filling its last
// slot fails the level, with the extra-slots booster offered while extra groups remain.
class WaitingSlotsManager : public jam::Component {
public:
    // The first one created wins.
    static inline jam::Ref<WaitingSlotsManager> Instance;

    std::vector<jam::Ref<WaitingSlot>> waitingSlots;
    std::vector<jam::Ref<WaitingSlotGroupManager>> waitingSlotGroups;
    int currentSlotGroup = 0;

    void Awake() override;

    WaitingSlot* GetEmptySlot() const;
    bool isAllSlotsOccupied() const;
    void WaitingSlotDidOccupied();
    bool CanAddNextSlotGroup() const;
    void AddNextSlotGroup();
    void AddSlotGroup(WaitingSlotGroupManager* group);
    void AddSlot(WaitingSlot* slot);
};
