#pragma once
#include <string_view>

#include "game/cars/CarsLevel.h"
#include "game/levels/LevelKind.h"

namespace jam::game::cars {

// The modelled player of a car-only or queue level; empty when the level cannot be encoded.
LevelPlayer CarsPlayer(const CarsLevel& level);

// A swipe of a car that is not free: it drives into what blocks it and backs off.
inline constexpr double kBumpSeconds = 1.0;

}  // namespace jam::game::cars
