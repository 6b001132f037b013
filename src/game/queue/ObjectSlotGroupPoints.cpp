#include "game/queue/ObjectSlotGroupPoints.h"

#include "game/goods/GoodsGridCreator.h"
#include "game/queue/JamLevelCreator.h"

ObjectSlotGroupPoints ObjectSlotGroupPoints::Resolve() {
    ObjectSlotGroupPoints p{};
    if (auto* j = JamLevelCreator::Instance.get())
        p = {j->ObjectSlotGroupEntryPoint, j->ObjectSlotGroupWaitingSlotPoint,
             j->ObjectSlotGroupPickPoint, j->ObjectSlotGroupExitPoint};
    if (auto* g = GoodsGridCreator::Instance.get())
        p = {g->ObjectSlotGroupEntryPoint, g->ObjectSlotGroupWaitingSlotPoint,
             g->ObjectSlotGroupPickPoint, g->ObjectSlotGroupExitPoint};
    return p;
}
