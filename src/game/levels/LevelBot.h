#pragma once
#include "platform/core/Component.h"

namespace jam::game {

// A bot that plays the level in play through the pointer, as a player would. Each level kind has
// one; --autoplay and the level checker run it and read how it fared.
class LevelBot : public jam::Component {
public:
    int movesMade = 0;
    int plans = 0;
    // Set when the bot sees no winning line from the board in play and stops.
    bool gaveUp = false;
};

}  // namespace jam::game
