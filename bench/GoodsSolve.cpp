// The level solver on shipped goods levels: proving one (exact par or a proven bound), the
// bot's replanning from the start of the largest level, and proving every shipped goods level.
#include <benchmark/benchmark.h>

#include "game/bot/GoodsPlayground.h"
#include "game/bot/GoodsSim.h"
#include "game/bot/GoodsSolver.h"
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;
using jam::game::goods::ParseGoodsLevel;

namespace GoodsPlayground = jam::game::GoodsPlayground;
using jam::game::GoodsSim;

namespace {

GoodsSim Board(int n) {
    auto text = jam::GetResources().LoadText(GoodsLevelBuilder::AssetName(n));
    auto level = ParseGoodsLevel(text ? *text : std::string{});
    return level.level ? GoodsSim::FromLevel(*level.level) : GoodsSim{};
}

void BM_ProveLargestLevel(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    int n = GoodsPlayground::LargestShippedLevel();
    GoodsSim board = Board(n);
    jam::game::GoodsProof p;
    for (auto _ : state) {
        p = jam::game::ProveGoods(board);
        benchmark::DoNotOptimize(p.line.data());
    }
    state.counters["states"] = static_cast<double>(p.states);
    state.counters["tableMiB"] = static_cast<double>(p.peakBytes) / (1 << 20);
    state.SetLabel("level " + std::to_string(n) + " par " + std::to_string(p.lowerBound) + "-" +
                   std::to_string(p.par()) + " " + jam::game::search::VerdictName(p.verdict));
}
BENCHMARK(BM_ProveLargestLevel)->Unit(benchmark::kMillisecond);

void BM_BotPlanLargestLevel(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    int n = GoodsPlayground::LargestShippedLevel();
    GoodsSim board = Board(n);
    size_t moves = 0;
    for (auto _ : state) {
        jam::game::search::BeamLimits limits;
        limits.width = static_cast<int>(state.range(0));
        auto plan = jam::game::PlanGoods(board, limits);
        moves = plan ? plan->size() : 0;
        benchmark::DoNotOptimize(moves);
    }
    state.SetLabel("level " + std::to_string(n) + " plan of " + std::to_string(moves) + " moves");
}
BENCHMARK(BM_BotPlanLargestLevel)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ProveEveryShippedLevel(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    int proven = 0, levels = 0;
    for (auto _ : state) {
        proven = levels = 0;
        for (int n = 0; n < jam::game::kLevelTemplateCount; ++n) {
            auto text = jam::GetResources().LoadText(jam::game::LevelFileName(n));
            if (!text || text->find("\"goods\"") == std::string::npos) continue;
            auto p = jam::game::ProveLevel(*text);
            ++levels;
            proven += p.verdict == jam::game::search::Verdict::Proven;
        }
    }
    state.SetLabel(std::to_string(proven) + " of " + std::to_string(levels) +
                   " goods levels with exact par, the rest bounded");
}
BENCHMARK(BM_ProveEveryShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
