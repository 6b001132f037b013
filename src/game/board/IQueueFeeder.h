#pragma once
#include "game/board/ObjectSlotGroupPoints.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Object;
}

namespace jam::game::board {

// The board that feeds the queue's vehicles (the goods board, or the queue board's level
// creator): where the vehicles drive and what the board does as they arrive, fill and leave.
// The queue only ever talks to this, so it knows nothing of the board behind it.
//
// A feeder calls RegisterFeeder() when it is created (Awake). The first one wins while it
// exists; once it is destroyed the queue sees none.
class IQueueFeeder : public jam::Component {
public:
    // The registered feeder; none when the scene has none or it was destroyed.
    static IQueueFeeder* Current();

    // The entry, waiting, pick and exit points of the vehicles, in the vehicles' parent.
    virtual ObjectSlotGroupPoints SlotGroupPoints() const = 0;
    // A vehicle reached the pick point and waits for goods.
    virtual void VehicleReachedPickPoint() {}
    // The vehicle at the pick point is full and has started for the exit.
    virtual void VehicleLeftPickPoint() {}
    // Every seat of this vehicle is taken: the board pays for its seats.
    virtual void VehicleFilled(jam::Object* /*vehicle*/, int /*seats*/) {}
    // A mover has sat down in a vehicle's seat.
    virtual void ObjectPlacedOnSlot() {}
    // The last vehicle left: the board completes its level. False when it has no level to
    // complete.
    virtual bool LastVehicleLeft() { return false; }

protected:
    bool RegisterFeeder();

private:
    static jam::Ref<IQueueFeeder>& Slot();
};

}  // namespace jam::game::board
