#pragma once
#include "game/board/SlotStat.h"

namespace jam::game::grid {

using board::ObjectColor;
using board::SlotStat;

enum class NodeType { Walkable = 0, Slot = 1 };
enum class PathFindingAlgorithm { AnyPath = 0, ShortestPath = 1 };
enum class PlayerStat {
    Idle = 0,
    InPath = 1,
    PathCompleted = 2,
    OnWayToEmptySlot = 3,
    DidReachedSlot = 4,
    DidPlacedOnSlot = 5,
};
enum class PathFollowState { Idle = 0, Following = 1, FollowingStopped = 2, Completed = 3 };
enum class MovementStat { Idle = 0, Following = 1, FollowingStopped = 2, Completed = 3 };
enum class MovementMethod { Navmesh = 0, Waypoint = 1 };

// A node's place in the grid: i is its row, j its index in that row.
struct NodeIndex {
    int i = 0, j = 0;
    constexpr bool operator==(const NodeIndex&) const = default;
};

// Rounds to the nearest integer, halves to the even neighbour, in double precision: how a
// dropped seat picks its nodes.
int Nearest(double v);

}  // namespace jam::game::grid
