/*
 * Times one engine step over 10,000 objects that each count their updates, with and without an
 * endless move on each, so the gap between the two results is the cost of the tweens. Both go
 * through RunSteps, which fills the scene, takes ten untimed steps and then measures.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace jam;

// The cheapest useful per-frame behaviour: enough that the call cannot be skipped.
class Ticker : public Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

constexpr int kObjects = 10000;
constexpr float kDt = 1.f / 60.f;

void Populate(bool tweened) {
    for (int i = 0; i < kObjects; ++i) {
        Object* o = Object::Create("o");
        // Lays the objects out 100 to a row: number 1234 stands at x 34, z 12.
        o->transform.localPosition = {static_cast<float>(i % 100), 0, static_cast<float>(i / 100)};
        o->AddComponent<Ticker>();
        // Durations run from 0.5 to 1.1 s, which spreads the turning points over different frames.
        // Endless loops keep the tween count steady.
        if (tweened)
            Tweens::Move(o, o->transform.localPosition + Vec3{0, 1, 0}, 0.5f + (i % 7) * 0.1f)
                .SetLoops(-1, LoopType::Yoyo);
    }
}

void RunSteps(benchmark::State& state, bool tweened) {
    LogCapture quiet;
    Engine engine;
    Populate(tweened);
    for (int i = 0; i < 10; ++i) engine.Step(kDt);  // Starts done, pools warm
    for (auto _ : state) engine.Step(kDt);
    state.counters["objects"] = kObjects;
    state.counters["tweens"] = Tweens::ActiveCount();
}

void BM_EngineStep_10kObjectsWithLoopingMoves(benchmark::State& state) {
    RunSteps(state, true);
}
void BM_EngineStep_10kObjectsWithoutTweens(benchmark::State& state) {
    RunSteps(state, false);
}

}  // namespace

BENCHMARK(BM_EngineStep_10kObjectsWithLoopingMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep_10kObjectsWithoutTweens)->Unit(benchmark::kMicrosecond);
