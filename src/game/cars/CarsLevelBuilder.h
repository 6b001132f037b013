#pragma once
#include <string>

#include "game/cars/CarsLevel.h"
#include "platform/core/Object.h"

namespace jam::game::cars {

// Turns a car-only or queue level into its object tree: the lot with its ring of road entries
// and walls, the cars, roads, checkpoints and exit, and on queue levels the vehicles, the
// waiting area and the yard they drive over.
namespace CarsLevelBuilder {

// World units of one lot cell.
inline constexpr float kCell = 10;

Vec3 CellCentre(const CarsLevel& level, float x, float z);
Object* Build(const CarsLevel& level, const std::string& name, Object* parent = nullptr);

}  // namespace CarsLevelBuilder

}  // namespace jam::game::cars
