/*
 * Marks a seat occupied before checking its group, so the last seat filled counts and sends the
 * vehicle off.
 */
#include "game/board/ObjectSlot.h"

#include "game/board/ObjectSlotGroupManager.h"

namespace jam::game::board {

void ObjectSlot::DidOccupied() {
    slotStat = SlotStat::Occupied;
    auto* group = parentSlotGroupManager.get();
    if (group && group->isAllObjectSlotsOccupied()) group->AllObjectSlotsDidOccupied();
}

}  // namespace jam::game::board
