// The modelled players' speed: 200 casual games of each of the 25 level templates, on 1 and 4
// threads (the wall time is what `levelcheck --players 200` adds), and the games of the slowest
// template on one thread.
#include <benchmark/benchmark.h>

#include <string>

#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

struct Level {
    std::string text;
    const jam::game::LevelKind* kind = nullptr;
};

std::vector<Level> Templates() {
    jam::game::RegisterBuiltInLevelKinds();
    std::vector<Level> out;
    for (int n = 0; n < jam::game::kLevelTemplateCount; ++n) {
        auto text = jam::GetResources().LoadText(jam::game::LevelFileName(n));
        std::string error;
        const jam::game::LevelKind* kind = text ? jam::game::KindOfLevel(*text, error) : nullptr;
        if (kind) out.push_back({*text, kind});
    }
    return out;
}

void BM_PlayersEveryTemplate(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    const std::vector<Level> levels = Templates();
    const int threads = static_cast<int>(state.range(0));
    int games = 0, wins = 0;
    for (auto _ : state) {
        games = wins = 0;
        for (const Level& l : levels) {
            auto played = jam::game::PlayLevel(*l.kind, l.text, l.kind->casualPlayer, l.kind->pace,
                                               200, threads);
            games += static_cast<int>(played.size());
            for (auto& g : played) wins += g.won();
        }
    }
    state.counters["games"] = games;
    state.counters["levels"] = static_cast<double>(levels.size());
    state.SetLabel(std::to_string(threads) + " threads, " + std::to_string(wins) + " of " +
                   std::to_string(games) + " games won with no limit");
}
BENCHMARK(BM_PlayersEveryTemplate)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// 200 games of each template on one thread, one template a run: which levels cost the most.
void BM_PlayersOneTemplate(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    const std::vector<Level> levels = Templates();
    const Level& l = levels[static_cast<size_t>(state.range(0)) % levels.size()];
    for (auto _ : state) {
        auto played =
            jam::game::PlayLevel(*l.kind, l.text, l.kind->casualPlayer, l.kind->pace, 200, 1);
        benchmark::DoNotOptimize(played.data());
    }
    state.SetLabel(l.kind->name);
}
BENCHMARK(BM_PlayersOneTemplate)->DenseRange(0, 24)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
