/*
 * Asks for the feeding board's points afresh at each call; without a feeder, gives default points.
 */
#include "game/board/ObjectSlotGroupPoints.h"

#include "game/board/IQueueFeeder.h"

namespace jam::game::board {

ObjectSlotGroupPoints ObjectSlotGroupPoints::Resolve() {
    if (auto* feeder = IQueueFeeder::Current()) return feeder->SlotGroupPoints();
    return {};
}

}  // namespace jam::game::board
