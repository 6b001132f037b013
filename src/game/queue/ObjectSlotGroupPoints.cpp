/*
 * Asks the current queue feeder for the slot group points, falling back to default ones without a
 * feeder.
 */
#include "game/queue/ObjectSlotGroupPoints.h"

#include "game/queue/IQueueFeeder.h"

namespace jam::game::queue {

ObjectSlotGroupPoints ObjectSlotGroupPoints::Resolve() {
    if (auto* feeder = IQueueFeeder::Current()) return feeder->SlotGroupPoints();
    return {};
}

}  // namespace jam::game::queue
