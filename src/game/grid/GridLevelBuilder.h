#pragma once
#include <string>

#include "game/grid/GridLevel.h"
#include "platform/math/Color.h"

namespace jam {
class Object;
}

// Turns a grid level into the object tree of its template: the holder on the root, the vehicle
// with its floor grid, seats and door, and the line of passengers on its path to the door.
namespace jam::game::grid::GridLevelBuilder {

inline constexpr int kSeatLayer = 10;
inline constexpr int kPassengerLayer = 11;
// Seats stand this far above the floor and passengers sit this far above their seat.
inline constexpr float kSeatHeight = 4;
inline constexpr float kPassengerHeight = 12;

jam::Object* Build(const GridLevel& level, const std::string& name, jam::Object* parent = nullptr);
// The colour a seat or passenger of that colour is drawn in.
jam::Color ColorOf(game::board::ObjectColor c);

}  // namespace jam::game::grid::GridLevelBuilder
