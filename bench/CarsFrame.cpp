// The spline-car board's costs: one frame of logic on the largest shipped car level with every
// car driving and every car's path test (five rays each way, three tags) run in the frame, and
// building that level from its file.
#include <benchmark/benchmark.h>

#include "game/cars/CarController.h"
#include "game/cars/CarsBoard.h"
#include "game/cars/CarsLevel.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayground.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

// The shipped car-only level with the most cars, and its text.
int LargestCarLevel(std::string& text) {
    // Stays -1, with text untouched, if no level qualifies. The strict comparison lets the lowest
    // number win a tie and passes over a level without cars.
    int best = -1;
    size_t most = 0;
    for (int n = 0; n < jam::game::kLevelTemplateCount; ++n) {
        auto t = jam::GetResources().LoadText(jam::game::LevelFileName(n));
        if (!t) continue;
        auto r = jam::game::cars::ParseCarsLevel(*t);
        if (r.level && r.level->kind == jam::game::cars::CarsLevel::Kind::Cars &&
            r.level->cars.size() > most)
            most = r.level->cars.size(), best = n, text = *t;
    }
    return best;
}

}  // namespace

// Arg 0 times the frame alone and arg 1 adds a path test for each car, so the difference between
// the two is the cost of the tests.
static void BM_CarsFrameAllDriving(benchmark::State& state) {
    using namespace jam::game::cars;
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    jam::game::RegisterBuiltInLevelKinds();
    std::string text;
    const int n = LargestCarLevel(text);
    jam::Object* level = nullptr;
    int frame = 0;
    // Replaces the board and sets its cars driving. The step after Destroy lets the old level go
    // before the new one opens, and the step after Open lets the new objects start before the cars
    // are moved.
    auto launch = [&] {
        if (level) jam::Object::Destroy(level);
        engine.Step(1.f / 60.f);
        level = jam::game::LevelPlayground::Open(text, "Level");
        engine.Step(1.f / 60.f);
        // The board's list can hold empty places, hence the null test here and in the timed loop.
        // Instance is read afresh, as each launch builds another board.
        for (auto& c : CarsBoard::Instance->cars)
            if (c) {
                c->isActive = true;
                c->MoveStart(c->Forward());
            }
        frame = 0;
    };
    launch();
    int clear = 0;
    for (auto _ : state) {
        // Relaunches before the cars have driven far. The first launch serves 12 timed steps,
        // about 0.2 s; later ones serve 13, because launch resets the count after this line has
        // raised it.
        if (++frame > 12) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
        engine.Step(1.f / 60.f);
        if (state.range(0))
            for (auto& c : CarsBoard::Instance->cars)
                if (c) clear += c->isPathClear();
    }
    // Uses the sum so that the compiler cannot drop the path tests.
    benchmark::DoNotOptimize(clear);
    state.SetLabel("level " + std::to_string(n) + ", " +
                   std::to_string(CarsBoard::Instance->cars.size()) + " cars" +
                   (state.range(0) ? ", every car's path test" : ", no path tests"));
}
BENCHMARK(BM_CarsFrameAllDriving)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Only Open is timed, with the text already in memory, so reading the file is not counted.
static void BM_CarsBuildFromFile(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    jam::game::RegisterBuiltInLevelKinds();
    std::string text;
    const int n = LargestCarLevel(text);
    for (auto _ : state) {
        jam::Object* level = jam::game::LevelPlayground::Open(text, "Level");
        state.PauseTiming();
        // Each level is removed, untimed, before the next is built; otherwise the scene would grow
        // with each round.
        jam::Object::Destroy(level);
        engine.Step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.SetLabel("level " + std::to_string(n));
}
BENCHMARK(BM_CarsBuildFromFile)->Unit(benchmark::kMicrosecond);
