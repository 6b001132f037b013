#pragma once

// The limit a level is played under.
enum class LevelType { Standard = 0, TimeBased = 1, MovesBased = 2 };
