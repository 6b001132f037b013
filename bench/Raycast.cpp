#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace jam;

// 1,000 boxes of mixed size and yaw scattered over a 100 x 100 board, and 10,000 rays: a third
// straight down (picking), the rest along the plane in random directions (path checks).
struct Scene {
    LogCapture log;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<Ray> rays;

    Scene() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(-50, 50), size(0.5f, 3), yaw(0, 360), unit(-1, 1);
        for (int i = 0; i < 1000; ++i) {
            Object* o = Object::Create("box");
            o->transform.localPosition = {pos(rng), 0, pos(rng)};
            o->transform.localRotation = Quat::Euler({0, yaw(rng), 0});
            o->AddComponent<BoxCollider>()->size = {size(rng), 1, size(rng)};
        }
        for (int i = 0; i < 10000; ++i) {
            if (i % 3 == 0)
                rays.push_back({{pos(rng), 10, pos(rng)}, {0, -1, 0}});
            else
                rays.push_back(
                    {{pos(rng), 0, pos(rng)}, Vec3{unit(rng), 0, unit(rng)}.Normalized()});
        }
        Physics::SyncTransforms();
    }
};

void RunRays(benchmark::State& state, bool autoSync, float maxDistance) {
    Scene scene;
    GetPhysicsWorld().autoSyncTransforms = autoSync;
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : scene.rays)
            if (Physics::Raycast(r, maxDistance)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.rays.size()));
    state.counters["hitRate"] =
        static_cast<double>(hits) / (state.iterations() * scene.rays.size());
}

void BM_TenThousandRays_Synced(benchmark::State& s) {
    RunRays(s, false, Physics::kInfinity);
}
void BM_TenThousandRays_AutoSync(benchmark::State& s) {
    RunRays(s, true, Physics::kInfinity);
}
void BM_TenThousandRays_Short(benchmark::State& s) {
    RunRays(s, false, 5.f);
}

// Frames of a moving scene: every box shuffles a little (as cars and goods do), then 10,000
// rays are cast. AutoSync: queries keep themselves fresh; Synced: auto-sync off and one
// SyncTransforms() after the moves, the cheapest a caller can do by hand.
void RunMoving(benchmark::State& state, bool autoSync) {
    Scene scene;
    GetPhysicsWorld().autoSyncTransforms = autoSync;
    std::vector<Transform*> boxes;
    for (auto& root : scene.engine->scenes().active().roots()) boxes.push_back(&root->transform);
    int hits = 0, frame = 0;
    for (auto _ : state) {
        const float dx = (frame++ % 2 ? 0.05f : -0.05f);
        for (Transform* t : boxes) t->localPosition = Vec3(t->localPosition) + Vec3{dx, 0, dx};
        if (!autoSync) Physics::SyncTransforms();
        for (const Ray& r : scene.rays)
            if (Physics::Raycast(r)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.rays.size()));
}
void BM_MovingFrame_AutoSync(benchmark::State& s) {
    RunMoving(s, true);
}
void BM_MovingFrame_Synced(benchmark::State& s) {
    RunMoving(s, false);
}

// Synced: auto-sync off, the scene synced once. AutoSync: the default, where every query first
// checks all 1,000 colliders for moves. Short: rays of length 5.

// Every ray against every box, for comparison with the grid.
void BM_BruteForceReference(benchmark::State& state) {
    Scene scene;
    std::vector<Shape> shapes;
    for (auto& root : scene.engine->scenes().active().roots())
        shapes.push_back(root->GetComponent<BoxCollider>()->WorldShape());
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : scene.rays) {
            float best = INFINITY, d;
            Vec3 n;
            for (const Shape& s : shapes)
                if (RayIntersect(s, r, best, d, n)) best = d;
            if (best < INFINITY) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.rays.size()));
}

BENCHMARK(BM_TenThousandRays_Synced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenThousandRays_AutoSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenThousandRays_Short)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BruteForceReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovingFrame_AutoSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovingFrame_Synced)->Unit(benchmark::kMillisecond);

}  // namespace
