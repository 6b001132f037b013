// The level solver on shipped levels: proving each goods level (exact par or a proven bound,
// with the search's own tables at their largest), the bot's replanning from the start of the
// largest level, proving every shipped level of every kind, as levelcheck does, and the
// boosters' bounded proofs (the re-create's deals, the magic stick's check).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "game/boosters/ChangeObjectsPowerManager.h"
#include "game/boosters/ReCreateAllObjectsPowerManager.h"
#include "game/goods/GoodsDeal.h"
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/GoodsPlayground.h"
#include "game/goods/GoodsSim.h"
#include "game/goods/GoodsSolver.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;
using jam::game::goods::ParseGoodsLevel;

namespace GoodsPlayground = jam::game::goods::GoodsPlayground;
using jam::game::goods::GoodsSim;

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
    jam::game::goods::GoodsProof p;
    for (auto _ : state) {
        p = jam::game::goods::ProveGoods(board);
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

// Goods levels from small to the largest.
void GoodsLevels(benchmark::internal::Benchmark* b) {
    for (int n : {5, 9, 13, 17, 21, 24}) b->Arg(n);
}

// One shipped goods level proven from its file.
void BM_ProveGoodsLevel(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    state.SetLabel(ProveLevel(state, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ProveGoodsLevel)->Arg(2)->Apply(GoodsLevels)->Unit(benchmark::kMillisecond);

void BM_BotPlanLargestLevel(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    int n = GoodsPlayground::LargestShippedLevel();
    GoodsSim board = Board(n);
    size_t moves = 0;
    for (auto _ : state) {
        jam::game::search::BeamLimits limits;
        limits.width = static_cast<int>(state.range(0));
        auto plan = jam::game::goods::PlanGoods(board, limits);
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

using jam::game::boosters::ChangeObjectsPowerManager;
using jam::game::boosters::ReCreateAllObjectsPowerManager;

// The re-create's refill on a goods level's start: the deals it tries (up to kDeals, each
// proof capped at kDealStates boards) until one is known to be winnable. Time is per refill;
// "found" is the share of refills that found a winnable deal (the rest put the goods back as
// they stood), "worstMs" the slowest refill.
void BM_ReCreateDeal(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    const int n = static_cast<int>(state.range(0));
    jam::game::goods::GoodsDeal deal;
    deal.board = Board(n);
    for (auto& shelf : deal.board.shelves)
        for (auto& c : shelf) {
            deal.depths.push_back(static_cast<int>(c.stack.size()));
            deal.goods.insert(deal.goods.end(), c.stack.begin(), c.stack.end());
            c.stack.clear();
            c.front = false;
        }
    deal.board.goodsOnShelves = 0;
    jam::Rng rng(1);
    int refills = 0, found = 0;
    double worst = 0;
    for (auto _ : state) {
        const double t0 = jam::game::search::ProcessorSeconds();
        bool ok = false;
        for (int k = 0; k < ReCreateAllObjectsPowerManager::kDeals && !ok; ++k)
            ok = deal.TryWinnable(1.0f, ReCreateAllObjectsPowerManager::kDealStates, rng)
                     .has_value();
        worst = std::max(worst, jam::game::search::ProcessorSeconds() - t0);
        ++refills;
        found += ok;
    }
    state.counters["found"] = static_cast<double>(found) / refills;
    state.counters["worstMs"] = worst * 1000;
}
BENCHMARK(BM_ReCreateDeal)->Apply(GoodsLevels)->Iterations(20)->Unit(benchmark::kMillisecond);

// One proof of the magic stick's check on a goods level's start, capped as in play.
void BM_StickProof(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    GoodsSim board = Board(static_cast<int>(state.range(0)));
    bool won = false;
    for (auto _ : state) {
        won = jam::game::goods::WinKnown(board, ChangeObjectsPowerManager::kProofStates);
        benchmark::DoNotOptimize(won);
    }
    state.SetLabel(won ? "win known" : "no win known");
}
BENCHMARK(BM_StickProof)->Arg(9)->Arg(17)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
