// Building the largest shipped goods level from its file: read and check the JSON, then make
// the whole object tree (shelves, goods, vehicles, waiting area, HUD).
#include <benchmark/benchmark.h>

#include "game/bot/GoodsPlayground.h"
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

static int LargestLevel() {
    int best = 0, goods = -1;
    for (int n = 0; n < 25; ++n) {
        auto text = jam::GetResources().LoadText(GoodsLevelBuilder::AssetName(n));
        if (!text) continue;
        auto r = ParseGoodsLevel(*text);
        if (r.level && r.level->TotalGoods() > goods) goods = r.level->TotalGoods(), best = n;
    }
    return best;
}

static void BM_GoodsBuildFromFile(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    GoodsPlayground::EnsureCamera();
    int n = LargestLevel();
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
