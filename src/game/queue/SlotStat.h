#pragma once

namespace jam::game::queue {

// State of a place a mover can take: container fronts, vehicle seats, waiting slots. A mover
// reserves its target the moment it chooses it, so two movers never pick the same place.
enum class SlotStat { Empty = 0, Reserved = 1, Occupied = 2 };

// Where something travelling to a seat or a waiting slot is.
enum class PlayerSlotMovementStat {
    None = 0,
    OnWayToWaitingSlot = 1,
    ReachedWaitingSlot = 2,
    PlacedOnWaitingSlot = 3,
    OnWayToSlot = 4,
    ReachedSlot = 5,
    PlacedOnSlot = 6,
};

// Colour of queue-board cars, vehicles and grid passengers.
enum class ObjectColor {
    Black = 0,
    Blue = 1,
    BlueDark = 2,
    Brown = 3,
    Gray = 4,
    Green = 5,
    Orange = 6,
    Pink = 7,
    Red = 8,
    Turquoise = 9,
    Violet = 10,
    White = 11,
    Yellow = 12,
};

}  // namespace jam::game::queue
