#pragma once
#include "game/board/SlotStat.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::goods {

class ObjectContainer;

// The drop target at a container's front. A front chosen by a released good is Reserved until
// the good arrives, so no later release can send a second good there.
class ObjectContainerSlot : public jam::Component {
public:
    game::board::SlotStat slotStat = game::board::SlotStat::Empty;
    jam::Ref<ObjectContainer> parentObjectContainer;

    void SlotDidEmpty() { slotStat = game::board::SlotStat::Empty; }
    void SlotDidOccupied() { slotStat = game::board::SlotStat::Occupied; }
    void SlotDidReserved() { slotStat = game::board::SlotStat::Reserved; }
    bool isEmpty() const { return slotStat == game::board::SlotStat::Empty; }
    bool isOccupied() const { return slotStat == game::board::SlotStat::Occupied; }
    bool isReserved() const { return slotStat == game::board::SlotStat::Reserved; }
    // A held good is dropped here.
    PointerRole pointerRole() const override { return PointerRole::Drop; }
};

}  // namespace jam::game::goods
