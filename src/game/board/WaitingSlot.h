/*
 * Holds one slot state with no notification and no check of the previous one: each setter
 * overwrites it, so callers keep the order, and at most one query is true at once.
 */
#pragma once
#include "game/board/SlotStat.h"
#include "platform/core/Component.h"

namespace jam::game::board {

// One place of the waiting area.
class WaitingSlot : public jam::Component {
public:
    SlotStat slotStat = SlotStat::Empty;

    bool isSlotEmpty() const { return slotStat == SlotStat::Empty; }
    bool isSlotReserved() const { return slotStat == SlotStat::Reserved; }
    bool isSlotOccupied() const { return slotStat == SlotStat::Occupied; }
    void DidEmpty() { slotStat = SlotStat::Empty; }
    void DidReserved() { slotStat = SlotStat::Reserved; }
    void DidOccupied() { slotStat = SlotStat::Occupied; }
};

}  // namespace jam::game::board
