#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace {

using namespace jam;

// A chain of 16 objects under one root, each a little moved, turned and scaled.
struct Chain {
    LogCapture log;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Object* root = Object::Create("root");
    Object* leaf = root;
    Chain() {
        for (int i = 0; i < 16; ++i) {
            leaf = Object::Create("link", leaf);
            leaf->transform.localPosition = {1, 0.5f, 0};
            leaf->transform.localRotation = Quat::Euler({0, 10, 0});
            leaf->transform.localScale = {1.01f, 1, 0.99f};
        }
    }
};

// The leaf's world position, asked again and again of a still chain.
void BM_WorldPositionDepth16(benchmark::State& state) {
    Chain c;
    for (auto _ : state) benchmark::DoNotOptimize(c.leaf->transform.position());
}
BENCHMARK(BM_WorldPositionDepth16);

// The root moves before every question: the whole chain is worked out again.
void BM_WorldPositionDepth16_RootMoved(benchmark::State& state) {
    Chain c;
    float x = 0;
    for (auto _ : state) {
        c.root->transform.localPosition = {x += 0.001f, 0, 0};
        benchmark::DoNotOptimize(c.leaf->transform.position());
    }
}
BENCHMARK(BM_WorldPositionDepth16_RootMoved);

}  // namespace
