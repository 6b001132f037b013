// Building the largest shipped goods level from its file: read and check the JSON, then make
// the whole object tree (shelves, goods, vehicles, waiting area, HUD).
#include <benchmark/benchmark.h>

#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/GoodsPlayground.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;

namespace GoodsPlayground = jam::game::goods::GoodsPlayground;

static void BM_GoodsBuildFromFile(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    GoodsPlayground::EnsureCamera();
    int n = GoodsPlayground::LargestShippedLevel();
    for (auto _ : state) {
        jam::Object* level = GoodsLevelBuilder::BuildFromAsset(n);
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        jam::Object::Destroy(level);
        engine.Step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.SetLabel("level " + std::to_string(n));
}
BENCHMARK(BM_GoodsBuildFromFile)->Unit(benchmark::kMillisecond);
