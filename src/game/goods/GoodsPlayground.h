#pragma once
#include <string>

#include "game/goods/GoodsLevel.h"
#include "game/levels/LevelPlayground.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace jam::game::goods {

// A goods level on its own in the active scene, with a main camera, for the level checker, the
// benchmarks and tests: open it, let the bot play it, read how it ended.
namespace GoodsPlayground {

jam::Object* EnsureCamera();
// The shipped level (0 to 24) with the most goods, for the benchmarks.
int LargestShippedLevel();
jam::Object* Open(const game::goods::GoodsLevel& level, const std::string& name = "Level");

struct Outcome : jam::game::LevelPlayground::Outcome {
    float coins = 0;
};

// Steps the engine (1/60 s frames) with the bot playing until the level is won, lost, the bot
// gives up, or maxSeconds of game time pass.
Outcome Play(jam::Engine& engine, double maxSeconds);

}  // namespace GoodsPlayground

}  // namespace jam::game::goods
