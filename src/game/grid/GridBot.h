#pragma once
#include <deque>
#include <string>
#include <vector>

#include "game/grid/GridSim.h"
#include "game/levels/LevelBot.h"
#include "platform/math/Vec.h"

namespace jam::game::grid {

// Plays the boarding level in play through the pointer, as a player would: it waits until the
// board rests (nobody walks or jumps, the gate is open, the head cannot board), reads it,
// plans a winning line with GridSim and drags one seat per move along the planned route,
// node by node, releasing it once it has come to rest over its new place. It replans whenever
// the board is not what its plan expected.
class GridBot : public LevelBot {
public:
    int beamWidth = 400;
    int boardBudget = 300000;
    int framesPerNode = 12;
    int finger = 0;

    void Update() override;

    // The board as the bot's rules see it; false when no grid level is in play.
    static bool ReadBoard(GridSim& out);
    static bool BoardAtRest();

private:
    struct Step {
        enum class Kind { Down, Drag, Hold, Up } kind;
        jam::Vec2 position;  // screen pixels (Down, Drag)
        jam::Vec3 target;    // Hold: the seat's place to wait for
        int seat = 0;
    };
    bool Execute(const GridSim::Move& m);
    std::deque<Step> steps_;
    BotLine<GridSim> line_;
    int holdFrames_ = 0;
    jam::Vec2 pointer_{};
};

}  // namespace jam::game::grid
