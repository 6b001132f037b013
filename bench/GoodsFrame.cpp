// One frame of logic on the largest shipped goods level with every good in motion: every
// shelf's front row has just been removed (a burst of triples), so goods punch, fly to seats
// and waiting slots, and the next layers come forward. The burst is set up again, untimed,
// before its motion dies down.
#include <benchmark/benchmark.h>

#include "game/bot/GoodsPlayground.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/ObjectContainerGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

static void BM_GoodsFrameAfterBurst(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    GoodsPlayground::EnsureCamera();
    int best = 0, goods = -1;
    for (int n = 0; n < 25; ++n) {
        auto text = jam::GetResources().LoadText(GoodsLevelBuilder::AssetName(n));
        if (!text) continue;
        auto r = ParseGoodsLevel(*text);
        if (r.level && r.level->TotalGoods() > goods) goods = r.level->TotalGoods(), best = n;
    }
    jam::Object* level = nullptr;
    int frame = 0;
    auto burst = [&] {
        if (level) jam::Object::Destroy(level);
        engine.Step(1.f / 60.f);
        level = GoodsLevelBuilder::BuildFromAsset(best);
        for (int i = 0; i < 70; ++i) engine.Step(1.f / 60.f);  // the first vehicle arrives
        for (auto* shelf : GoodsGridCreator::Instance->Shelves())
            shelf->RemoveAllContainersCurrentObject();
        frame = 0;
    };
    burst();
    for (auto _ : state) {
        if (++frame > 20) {
            state.PauseTiming();
            burst();
            state.ResumeTiming();
        }
        engine.Step(1.f / 60.f);
    }
    state.SetLabel("level " + std::to_string(best) + ", " + std::to_string(goods) + " goods");
}
BENCHMARK(BM_GoodsFrameAfterBurst)->Unit(benchmark::kMicrosecond);
