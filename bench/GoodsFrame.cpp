// One frame of logic on the largest shipped goods level with every good in motion: every
// shelf's front row has just been removed (a burst of triples), so goods punch, fly to seats
// and waiting slots, and the next layers come forward. The burst is set up again, untimed,
// before its motion dies down.
#include <benchmark/benchmark.h>

#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/GoodsPlayground.h"
#include "game/goods/ObjectContainerGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using jam::game::goods::GoodsGridCreator;
namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;

namespace GoodsPlayground = jam::game::goods::GoodsPlayground;

static void BM_GoodsFrameAfterBurst(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    GoodsPlayground::EnsureCamera();
    const int best = GoodsPlayground::LargestShippedLevel();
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
    state.SetLabel(
        "level " + std::to_string(best) + ", " +
        std::to_string(GoodsGridCreator::Instance ? GoodsGridCreator::Instance->TotalObjects : 0) +
        " goods");
}
BENCHMARK(BM_GoodsFrameAfterBurst)->Unit(benchmark::kMicrosecond);
