/*
 * Works out every mark afresh in each late update from the waiting head, the seats and the grid's
 * nodes. It keeps no state, so a mark goes out on the first pass where its condition fails.
 */
#include "game/grid/BlockedSeatHints.h"

#include <string>

#include "game/grid/GridManager.h"
#include "game/grid/GridObjectController.h"
#include "game/grid/GridObjectsManager.h"
#include "game/grid/PlayerController.h"
#include "game/grid/PlayersManager.h"
#include "platform/core/Object.h"

using jam::game::board::SlotStat;

namespace jam::game::grid {

void BlockedSeatHints::LateUpdate() {
    auto* players = PlayersManager::Instance.get();
    auto* objects = GridObjectsManager::Instance.get();
    auto* grid = GridManager::Instance.get();
    if (!objects || !grid) return;
    PlayerController* head = players ? players->Head() : nullptr;
    const bool stuck = head && head->waitedForSeat() >= kAfterSeconds;
    for (auto& o : objects->Instances) {
        auto* seat = o ? o->GetComponent<GridObjectController>() : nullptr;
        if (!seat) continue;
        for (size_t k = 0; k < seat->gridIndexes.size(); ++k) {
            // Child k belongs to the seat's k-th grid index; a missing child is skipped.
            Object* mark = o->FindChild("NoWay_" + std::to_string(k));
            if (!mark) continue;
            const NodeInfo* node = grid->GetNode(seat->gridIndexes[k].i, seat->gridIndexes[k].j);
            // stuck comes first because it is true only when there is a head, whose colour is read
            // next.
            const bool show = stuck && seat->CanContainObjectOfColor == head->ObjectColor && node &&
                              node->slotStat == SlotStat::Empty;
            if (mark->activeSelf() != show) mark->SetActive(show);
        }
    }
}

}  // namespace jam::game::grid
