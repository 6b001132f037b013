#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/goods/GoodsSim.h"
#include "game/levels/LevelBot.h"
#include "platform/input/Input.h"
#include "platform/math/Vec.h"

namespace jam::game::goods {
class DragObject;
}  // namespace jam::game::goods

namespace jam::game::goods {

// Plays the goods-sort level in play through the pointer, as a player would: it waits until the
// board is at rest, reads it, plans a winning line and then presses, drags and releases one
// good per move. It replans whenever the board is not what its plan expected.
class GoodsBot : public jam::game::LevelBot {
public:
    int beamWidth = 16;
    int64_t nodeBudget = 400000;
    // Boards the exact search may generate for a line when the plan finds none, before the bot
    // gives up (a few tens of milliseconds on the largest shipped boards).
    int64_t exactStates = 200000;
    int dragFrames = 10;
    int finger = 0;

    void Update() override;

    // Where a good on the shelves stands in the board read: shelf, container, place in the
    // stack (front first).
    struct Place {
        int shelf = 0, container = 0, index = 0;
    };
    using Places = std::unordered_map<const game::goods::DragObject*, Place>;
    // A change made to the board as it stands, before what is under way arrives.
    using Edit = std::function<void(GoodsSim&, const Places&)>;
    // The board as the bot's rules see it once everything under way has arrived (a released
    // good in the front it was released over, goods leaving the shelves seated or waiting);
    // at rest, the board as it stands. false when no goods level is in play.
    static bool ReadBoard(GoodsSim& out, const Edit& edit = {});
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

}  // namespace jam::game::goods
