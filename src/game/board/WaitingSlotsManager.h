#pragma once
#include <vector>

#include "game/board/WaitingSlot.h"
#include "game/board/WaitingSlotGroupManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::board {

// The waiting area: overflow for movers whose vehicle is not at the pick point. A full waiting
// area fails the level, with the extra-slots booster offered while extra groups remain; the fail
// is decided once the queue has settled (the vehicle at the pick point has arrived, is not full,
// and every waiting mover has had a frame to board it), so a vehicle that takes the last
// waiting good a moment later saves the level.
class WaitingSlotsManager : public jam::Component {
public:
    // The first one created wins.
    static inline jam::Ref<WaitingSlotsManager> Instance;

    std::vector<jam::Ref<WaitingSlot>> waitingSlots;
    std::vector<jam::Ref<WaitingSlotGroupManager>> waitingSlotGroups;
    int currentSlotGroup = 0;

    void Awake() override;
    void LateUpdate() override;

    WaitingSlot* GetEmptySlot() const;
    bool isAllSlotsOccupied() const;
    void WaitingSlotDidOccupied();
    bool CanAddNextSlotGroup() const;
    void AddNextSlotGroup();
    void AddSlotGroup(WaitingSlotGroupManager* group);
    void AddSlot(WaitingSlot* slot);
    // The vehicle at the pick point has arrived and can still take goods, or none is left.
    static bool isQueueSettled();
    bool isFullCheckPending() const { return fullCheckPending_; }

private:
    void DecideFull();
    bool fullCheckPending_ = false;
    bool settledLastFrame_ = false;
};

}  // namespace jam::game::board
