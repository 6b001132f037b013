#pragma once
#include "platform/math/Vec.h"

namespace jam::game::board {

// The queue's four points, as local positions in the vehicles' parent. Resolved at each move:
// those of the board that feeds the queue, else zero.
struct ObjectSlotGroupPoints {
    jam::Vec3 entry, waiting, pick, exit;
    static ObjectSlotGroupPoints Resolve();
};

}  // namespace jam::game::board
