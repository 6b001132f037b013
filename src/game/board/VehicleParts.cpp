/*
 * Builds a vehicle as a small object tree: a root with the seat group, child objects for looks and
 * seats, then an entry point and an animator. The calls share one VehicleParts, so NewVehicle
 * comes first, and AddVehicleLooks before FinishVehicle, which copies the look pointers into the
 * animator. Seats can be added at any point after NewVehicle.
 */
#include "game/board/VehicleParts.h"

#include "game/board/ObjectSlot.h"
#include "game/board/ObjectSlotGroupManager.h"
#include "game/board/VehicleAnimator.h"
#include "game/board/WaitingSlot.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam::game::board {

VehicleParts NewVehicle(int index, jam::Object* parent) {
    VehicleParts v;
    v.object = jam::Object::Create("Vehicle_" + std::to_string(index), parent);
    v.group = v.object->AddComponent<ObjectSlotGroupManager>();
    return v;
}

void AddVehicleLooks(VehicleParts& v) {
    v.open = jam::Object::Create("Open", v.object);
    v.closed = jam::Object::Create("Closed", v.object);
    v.closed->SetActive(false);
}

namespace {
// With a null stop the seat's EntryPoint stays unset, and the group's serves instead.
ObjectSlot* NewSeat(const VehicleParts& v, int index, jam::Vec3 at, const jam::Vec3* stop) {
    jam::Object* o = jam::Object::Create("Seat_" + std::to_string(index), v.object);
    o->transform.localPosition = at;
    auto* seat = o->AddComponent<ObjectSlot>();
    seat->parentSlotGroupManager = v.group;
    if (stop) {
        jam::Object* s = jam::Object::Create("EntryPoint", o);
        s->transform.localPosition = *stop;
        seat->EntryPoint = s;
    }
    // The order of adding is the order in which the group hands out empty seats.
    v.group->objectSlots.emplace_back(seat);
    return seat;
}
}  // namespace

ObjectSlot* AddSeat(const VehicleParts& v, int index, jam::Vec3 at) {
    return NewSeat(v, index, at, nullptr);
}

ObjectSlot* AddSeat(const VehicleParts& v, int index, jam::Vec3 at, jam::Vec3 stop) {
    return NewSeat(v, index, at, &stop);
}

std::function<bool()> SeatTaken(ObjectSlot* seat) {
    // The returned function may outlive the seat, so it keeps a Ref it can test rather than the
    // raw pointer.
    jam::Ref<ObjectSlot> ref(seat);
    return [ref] { return ref && ref->isOccupied(); };
}

void FinishVehicle(const VehicleParts& v, jam::Vec3 entry) {
    jam::Object* e = jam::Object::Create("EntryPoint", v.object);
    e->transform.localPosition = entry;
    v.group->EntryPoint = e;
    auto* anim = v.object->AddComponent<VehicleAnimator>();
    anim->openLook = v.open;
    anim->closedLook = v.closed;
    v.group->animator = anim;
}

WaitingSlot* NewWaitingSlot(jam::Object* parent, const std::string& name, jam::Vec3 at) {
    jam::Object* o = jam::Object::Create(name, parent);
    o->transform.localPosition = at;
    return o->AddComponent<WaitingSlot>();
}

}  // namespace jam::game::board
