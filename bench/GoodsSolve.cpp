// The level solver on shipped levels: proving each goods level (exact par or a proven bound,
// with the search's own tables at their largest), the bot's replanning from the start of the
// largest level, and proving every shipped level of every kind, as levelcheck does.
#include <benchmark/benchmark.h>

#include <string>

#include "game/bot/GoodsPlayground.h"
#include "game/bot/GoodsSim.h"
#include "game/bot/GoodsSolver.h"
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/levels/LevelCheck.h"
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

// Proves goods level n from its file, as levelcheck proves it, with an engine already made;
// gives the par it found, for the run's label.
std::string ProveLevel(benchmark::State& state, int n) {
    GoodsSim board = Board(n);
    jam::game::GoodsProof p;
    for (auto _ : state) {
        p = jam::game::ProveGoods(board);
        benchmark::DoNotOptimize(p.line.data());
    }
    state.counters["states"] = static_cast<double>(p.states);
    state.counters["tableMiB"] = static_cast<double>(p.peakBytes) / (1 << 20);
    return "par " + jam::game::LevelCheckParText(p.verdict, p.lowerBound, p.par()) + " " +
           jam::game::search::VerdictName(p.verdict);
}

void BM_ProveLargestLevel(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    int n = GoodsPlayground::LargestShippedLevel();
    state.SetLabel("level " + std::to_string(n) + " " + ProveLevel(state, n));
}
BENCHMARK(BM_ProveLargestLevel)->Unit(benchmark::kMillisecond);

// One shipped goods level proven from its file.
void BM_ProveGoodsLevel(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    state.SetLabel(ProveLevel(state, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ProveGoodsLevel)
    ->Arg(2)
    ->Arg(5)
    ->Arg(9)
    ->Arg(13)
    ->Arg(17)
    ->Arg(21)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond);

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

// Every shipped level file of every kind, proven by its kind: levelcheck's solver time.
void BM_ProveEveryShippedLevel(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    int proven = 0, levels = 0;
    double solverSeconds = 0;
    for (auto _ : state) {
        proven = levels = 0;
        solverSeconds = 0;
        for (int n = 0; n < jam::game::kLevelTemplateCount; ++n) {
            auto text = jam::GetResources().LoadText(jam::game::LevelFileName(n));
            if (!text) continue;
            auto p = jam::game::ProveLevel(*text);
            ++levels;
            proven += p.verdict == jam::game::search::Verdict::Proven;
            solverSeconds += p.seconds;
        }
    }
    state.counters["solverSeconds"] = solverSeconds;
    state.SetLabel(std::to_string(proven) + " of " + std::to_string(levels) +
                   " levels with exact par, the rest bounded");
}
BENCHMARK(BM_ProveEveryShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
