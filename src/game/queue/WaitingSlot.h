/*
 * Keeps the state of one waiting place. The setters don't check the previous state, so callers
 * keep the order: reserve on choosing, occupy on landing, and empty on leaving or when a car is
 * redirected on its way.
 */
#pragma once
#include "game/board/SlotStat.h"
#include "platform/core/Component.h"

namespace jam::game::queue {

// One place of the waiting area.
class WaitingSlot : public jam::Component {
public:
    board::SlotStat slotStat = board::SlotStat::Empty;

    bool isSlotEmpty() const { return slotStat == board::SlotStat::Empty; }
    bool isSlotReserved() const { return slotStat == board::SlotStat::Reserved; }
    bool isSlotOccupied() const { return slotStat == board::SlotStat::Occupied; }
    void DidEmpty() { slotStat = board::SlotStat::Empty; }
    void DidReserved() { slotStat = board::SlotStat::Reserved; }
    void DidOccupied() { slotStat = board::SlotStat::Occupied; }
};

}  // namespace jam::game::queue
