#pragma once
#include "game/queue/SlotStat.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::goods {

class ObjectContainer;

// The drop target at a container's front. A front chosen by a released good is Reserved until
// the good arrives, so no later release can send a second good there.
class ObjectContainerSlot : public jam::Component {
public:
    game::queue::SlotStat slotStat = game::queue::SlotStat::Empty;
    jam::Ref<ObjectContainer> parentObjectContainer;

    void SlotDidEmpty() { slotStat = game::queue::SlotStat::Empty; }
    void SlotDidOccupied() { slotStat = game::queue::SlotStat::Occupied; }
    void SlotDidReserved() { slotStat = game::queue::SlotStat::Reserved; }
    bool isEmpty() const { return slotStat == game::queue::SlotStat::Empty; }
    bool isOccupied() const { return slotStat == game::queue::SlotStat::Occupied; }
    bool isReserved() const { return slotStat == game::queue::SlotStat::Reserved; }
    // A held good is dropped here.
    PointerRole pointerRole() const override { return PointerRole::Drop; }
};

}  // namespace jam::game::goods
