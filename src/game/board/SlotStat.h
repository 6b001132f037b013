#pragma once
#include <optional>
#include <string_view>

namespace jam::game::board {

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

// The colours' names in level files, logs and picture names, in the order of ObjectColor.
inline constexpr const char* kObjectColorNames[] = {
    "Black", "Blue", "BlueDark",  "Brown",  "Gray",  "Green", "Orange",
    "Pink",  "Red",  "Turquoise", "Violet", "White", "Yellow"};
inline constexpr int kObjectColorCount = 13;

// A colour's name; a value outside the colours (none is ever read from a file) reads "Red".
inline const char* ObjectColorName(ObjectColor c) {
    const int k = static_cast<int>(c);
    return k >= 0 && k < kObjectColorCount ? kObjectColorNames[k] : "Red";
}

// The colour of a name, spelled exactly; none for any other text.
inline std::optional<ObjectColor> ObjectColorFromName(std::string_view name) {
    for (int k = 0; k < kObjectColorCount; ++k)
        if (name == kObjectColorNames[k]) return static_cast<ObjectColor>(k);
    return std::nullopt;
}

}  // namespace jam::game::board
