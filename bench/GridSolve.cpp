// The grid solver on shipped levels: proving each grid level from its file (the exact par, the
// boards searched, the processor time per board), as levelcheck proves it.
#include <benchmark/benchmark.h>

#include <string>

#include "game/grid/GridLevel.h"
#include "game/grid/GridRules.h"
#include "game/grid/GridSim.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

using namespace jam::game::grid;

namespace {

// Loads and parses one level outside the timed loop, so the measured time is that of ProveGrid
// alone, then reports the last proof's figures as counters and a label.
void BM_ProveGridLevel(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    const int n = static_cast<int>(state.range(0));
    auto text = jam::GetResources().LoadText(jam::game::LevelFileName(n));
    auto level = ParseGridLevel(text ? *text : std::string{});
    if (!level.level) {
        state.SkipWithError("not a grid level");
        // The return is needed as well as the skip, since the code below dereferences the level.
        return;
    }
    const GridSim board = GridSim::FromLevel(*level.level);
    GridProof p;
    for (auto _ : state) {
        p = ProveGrid(board);
        benchmark::DoNotOptimize(p.line.data());
    }
    state.counters["states"] = static_cast<double>(p.states);
    // Uses the proof's own seconds, not the benchmark's clock: 0.5 s over 2,000,000 states gives
    // 250 ns. Zero states gives 0 instead of a division by zero.
    state.counters["nsPerBoard"] = p.states ? p.seconds * 1e9 / static_cast<double>(p.states) : 0;
    state.counters["tableMiB"] = static_cast<double>(p.peakBytes) / (1 << 20);
    state.SetLabel(
        "level " + std::to_string(n) + " par " +
        jam::game::LevelCheckParText(p.verdict, p.lowerBound, static_cast<int>(p.line.size())) +
        " " + jam::game::search::VerdictName(p.verdict));
}
// The arguments are level numbers, each proven exactly once.
BENCHMARK(BM_ProveGridLevel)
    ->Arg(8)
    ->Arg(12)
    ->Arg(16)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
