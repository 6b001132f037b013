/*
 * Looks up the queue's points afresh on each call, so a board created or replaced between two
 * moves is picked up.
 */
#include "game/queue/ObjectSlotGroupPoints.h"

#include "game/queue/IQueueFeeder.h"
#include "game/queue/JamLevelCreator.h"

namespace jam::game::queue {

ObjectSlotGroupPoints ObjectSlotGroupPoints::Resolve() {
    ObjectSlotGroupPoints p{};
    if (auto* j = JamLevelCreator::Instance.get())
        p = {j->ObjectSlotGroupEntryPoint, j->ObjectSlotGroupWaitingSlotPoint,
             j->ObjectSlotGroupPickPoint, j->ObjectSlotGroupExitPoint};
    // Comes last so that the feeder's points win when both boards exist.
    if (auto* feeder = IQueueFeeder::Current()) p = feeder->SlotGroupPoints();
    return p;
}

}  // namespace jam::game::queue
