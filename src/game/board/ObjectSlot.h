#pragma once
#include "game/board/SlotStat.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::board {

class ObjectSlotGroupManager;

// One seat of a vehicle.
class ObjectSlot : public jam::Component {
public:
    jam::Ref<ObjectSlotGroupManager> parentSlotGroupManager;
    SlotStat slotStat = SlotStat::Empty;
    // Where a mover stops to jump into this seat; none: the group's EntryPoint.
    jam::Ref<jam::Object> EntryPoint;

    bool isEmpty() const { return slotStat == SlotStat::Empty; }
    bool isOccupied() const { return slotStat == SlotStat::Occupied; }
    void DidReserved() { slotStat = SlotStat::Reserved; }
    // The mover has sat down; a vehicle whose seats are now all taken closes and leaves.
    void DidOccupied();
};

}  // namespace jam::game::board
