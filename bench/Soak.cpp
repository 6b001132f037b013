// The soak's cost. BM_SoakChecks: every invariant the soak asks after each step, on the
// largest shipped level of each kind while its bot plays it in the gameplay scene (colour-blind
// symbols on); only the checks are timed, the game's own step is not. BM_SoakSession: a whole
// soak session (the game's step, the level bot, the adversary, every check and the recording)
// from a goods level, as game time over processor time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/bot/Autoplay.h"
#include "game/levels/LevelKind.h"
#include "game/look/ColorBlindMode.h"
#include "meta/progress/PrefKeys.h"
#include "meta/progress/Progress.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Paths.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "shell/Game.h"
#include "shell/SceneNames.h"
#include "soak/Check.h"
#include "soak/Run.h"
#include "soak/Screen.h"
#include "soak/Session.h"

namespace {

// The largest level file of each kind, by its length.
std::map<std::string, int> LargestOfEachKind() {
    std::map<std::string, std::pair<size_t, int>> best;
    const std::string assets = jam::Paths::FindAssets();
    for (int n : jam::game::LevelFileNumbers(assets)) {
        const std::string text = jam::soak::ReadText(assets + "/" + jam::game::LevelFileName(n));
        std::string why;
        const jam::game::LevelKind* kind = jam::game::KindOfLevel(text, why);
        if (!kind) continue;
        auto& b = best[kind->name];
        if (text.size() > b.first) b = {text.size(), n};
    }
    std::map<std::string, int> out;
    for (auto& [kind, b] : best) out[kind] = b.second;
    return out;
}

std::filesystem::path Scratch(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() / ("jam-bench-soak-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

void BM_SoakChecks(benchmark::State& state, const std::string& kind) {
    jam::Log::SetConsoleEnabled(false);
    jam::game::RegisterBuiltInLevelKinds();
    const int level = LargestOfEachKind()[kind];
    const auto dir = Scratch(kind);
    {
        jam::EngineConfig config;
        config.dataDir = dir.string();
        jam::Engine engine(config);
        jam::WallClock::Set(*jam::ParseUtcTime("2026-12-24T08:00:00Z"));
        jam::meta::keys::LastSavedTime.Set(jam::FormatUtcTime(jam::WallClock::Now()));
        jam::Prefs::SetInt("PrivacyPolicy", 1);
        for (int k = 0; k < 4; ++k) jam::Prefs::SetInt("HelpShown" + std::to_string(k), 1);
        jam::meta::Progress::OpenLevel(level, "bench");
        jam::game::look::ColorBlindMode::Set(true);
        jam::shell::RegisterGame(engine);
        engine.scenes().LoadScene(jam::shell::SceneNames::Gameplay);
        jam::game::Autoplay::Install();
        for (int i = 0; i < 180; ++i) engine.Step(1.f / 60.f);

        auto checks = jam::soak::MakeChecks();
        for (auto& c : checks) c->Begin();
        jam::soak::StepInfo info;
        // Ten seconds first, untimed: the checks' one-off work (the text check's first full
        // drawing) is behind them, as it is in a session of minutes.
        for (int i = 0; i < 600; ++i) {
            engine.Step(1.f / 60.f);
            info.step++;
            info.time = engine.unscaledTime();
            for (auto& c : checks) benchmark::DoNotOptimize(c->After(info));
        }
        int frames = 0, inPlay = 0;
        for (auto _ : state) {
            engine.Step(1.f / 60.f);
            info.step++;
            info.time = engine.unscaledTime();
            const auto t0 = std::chrono::steady_clock::now();
            for (auto& c : checks) benchmark::DoNotOptimize(c->After(info));
            const auto t1 = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
            ++frames;
            if (jam::soak::LevelInPlay()) ++inPlay;
        }
        state.SetLabel("level " + std::to_string(level + 1) + " (template " +
                       std::to_string(level) + "), in play " +
                       std::to_string(frames ? 100 * inPlay / frames : 0) + " % of frames");
        for (auto& c : checks) c->End();
        engine.Shutdown();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_SoakChecks, goods, std::string("goods"))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK_CAPTURE(BM_SoakChecks, queue, std::string("queue"))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK_CAPTURE(BM_SoakChecks, grid, std::string("grid"))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK_CAPTURE(BM_SoakChecks, cars, std::string("cars"))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// Sessions of two minutes from each goods level (the bot wins it and plays on), perturbed or
// not; "x_real_time" is game time over the processor time the sessions took.
void BM_SoakSession(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    const bool perturb = state.range(0) != 0;
    const auto dir = Scratch(perturb ? "session-perturbed" : "session");
    double game = 0, cpu = 0;
    int k = 0;
    const int goodsLevels[] = {0, 1, 2, 3, 5, 9, 13, 17, 21, 24};
    for (auto _ : state) {
        jam::soak::SessionSetup s;
        s.start = jam::soak::FirstStart(static_cast<uint64_t>(k) + 1);
        s.start.height = 1920;
        const int level = goodsLevels[k % 10];
        s.start.prefs = {{"CurrentLevel", level},
                         {"PrivacyPolicy", 1},
                         {"LastSavedTime", jam::FormatUtcTime(*s.start.clock)}};
        for (int h = 0; h < 4; ++h) s.start.prefs.push_back({"HelpShown" + std::to_string(h), 1});
        s.dataDir = (dir / ("data-" + std::to_string(k))).string();
        s.recordTo = (dir / "session.script").string();
        s.seconds = 120;
        s.perturb = perturb;
        s.adversarySeed = static_cast<uint64_t>(k) + 7;
        const std::clock_t c0 = std::clock();
        jam::soak::SessionOutcome o = jam::soak::PlaySession(s);
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        game += o.seconds;
        std::filesystem::remove_all(s.dataDir);
        ++k;
    }
    state.counters["x_real_time"] = cpu > 0 ? game / cpu : 0;
    state.counters["game_s"] = game;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SoakSession)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
