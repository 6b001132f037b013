/*
 * Marks a seat occupied, then notifies its group, if it has one, once all the group's seats are
 * taken.
 */
#include "game/queue/ObjectSlot.h"

#include "game/queue/ObjectSlotGroupManager.h"

namespace jam::game::queue {

void ObjectSlot::DidOccupied() {
    slotStat = board::SlotStat::Occupied;
    auto* group = parentSlotGroupManager.get();
    if (group && group->isAllObjectSlotsOccupied()) group->AllObjectSlotsDidOccupied();
}

}  // namespace jam::game::queue
