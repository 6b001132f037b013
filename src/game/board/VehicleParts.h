#pragma once
#include <functional>
#include <string>

#include "platform/math/Vec.h"

namespace jam {
class Object;
}  // namespace jam

// The pieces every board that feeds the vehicle queue builds alike: a vehicle with its seats,
// open and closed looks and animator, and a waiting slot. A board draws its own pictures on
// them.
namespace jam::game::board {

class ObjectSlot;
class ObjectSlotGroupManager;
class WaitingSlot;

struct VehicleParts {
    jam::Object* object = nullptr;
    ObjectSlotGroupManager* group = nullptr;
    // Shown while the vehicle takes seats, and once it is full (hidden until then).
    jam::Object* open = nullptr;
    jam::Object* closed = nullptr;
};

// "Vehicle_<index>" under `parent`, with its seat group.
VehicleParts NewVehicle(int index, jam::Object* parent);
// Adds the open and the closed look (the closed one hidden) to a vehicle.
void AddVehicleLooks(VehicleParts& v);
// Seat `index` of the vehicle at `at` in it, in the group's seats.
ObjectSlot* AddSeat(const VehicleParts& v, int index, jam::Vec3 at);
// The same with its own stop for movers ("EntryPoint", at `stop` from the seat).
ObjectSlot* AddSeat(const VehicleParts& v, int index, jam::Vec3 at, jam::Vec3 stop);
// True once a mover sits in the seat (the seat's symbol goes then); false once it is gone.
std::function<bool()> SeatTaken(ObjectSlot* seat);
// The vehicle's stop for movers ("EntryPoint", at `entry` in it) and the animator that swaps
// its looks.
void FinishVehicle(const VehicleParts& v, jam::Vec3 entry);

// A waiting slot named `name` at `at` under `parent`.
WaitingSlot* NewWaitingSlot(jam::Object* parent, const std::string& name, jam::Vec3 at);

}  // namespace jam::game::board
