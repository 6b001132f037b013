#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/bot/GoodsSim.h"
#include "game/levels/LevelBot.h"
#include "platform/input/Input.h"
#include "platform/math/Vec.h"

namespace jam::game {

// Plays the goods-sort level in play through the pointer, as a player would: it waits until the
// board is at rest, reads it, plans a winning line and then presses, drags and releases one
// good per move. It replans whenever the board is not what its plan expected.
class GoodsBot : public jam::game::LevelBot {
public:
    int beamWidth = 16;
    int64_t nodeBudget = 400000;
    int dragFrames = 10;
    int finger = 0;

    void Update() override;

    // The board at rest as the bot's rules see it; false when no goods level is in play.
    static bool ReadBoard(GoodsSim& out);
    // Nothing travels, settles or waits to move, and the vehicle at the pick point has arrived.
    static bool BoardAtRest();

private:
    struct Step {
        jam::PointerEvent::Type type;
        jam::Vec2 position;
    };
    bool Execute(const GoodsSim::Move& m);
    std::deque<Step> steps_;
    BotLine<GoodsSim> line_;
};

}  // namespace jam::game
