#pragma once

namespace jam::game::flow {

// The rule a level is played under: no limit, a countdown or a move budget.
enum class LevelType { Standard = 0, TimeBased = 1, MovesBased = 2 };

}  // namespace jam::game::flow
