#pragma once
#include "game/queue/SlotStat.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ObjectContainer;

// The drop target at a container's front. A front chosen by a released good is Reserved until
// the good arrives, so no later release can send a second good there.
class ObjectContainerSlot : public jam::Component {
public:
    SlotStat slotStat = SlotStat::Empty;
    jam::Ref<ObjectContainer> parentObjectContainer;

    void SlotDidEmpty() { slotStat = SlotStat::Empty; }
    void SlotDidOccupied() { slotStat = SlotStat::Occupied; }
    void SlotDidReserved() { slotStat = SlotStat::Reserved; }
    bool isEmpty() const { return slotStat == SlotStat::Empty; }
    bool isOccupied() const { return slotStat == SlotStat::Occupied; }
    bool isReserved() const { return slotStat == SlotStat::Reserved; }
};
