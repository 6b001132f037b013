// The grid board's costs: one frame of logic on the largest shipped grid level with the whole
// line walking and a seat held and swinging; one path query across a 20 × 20 grid; building a
// grid level from its file.
#include <benchmark/benchmark.h>

#include "game/grid/DragRigidbody.h"
#include "game/grid/GridLevel.h"
#include "game/grid/GridLevelBuilder.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridObjectsManager.h"
#include "game/grid/PlayerController.h"
#include "game/grid/PlayerGridMovement.h"
#include "game/grid/PlayerPathMovement.h"
#include "game/grid/PlayersManager.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayground.h"
#include "game/levels/LevelTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"

using namespace jam::game::grid;

namespace {

// The shipped grid level with the most passengers.
int LargestGridLevel(int* passengers = nullptr) {
    int best = -1, most = -1;
    for (int n = 0; n < jam::game::kLevelTemplateCount; ++n) {
        auto text = jam::GetResources().LoadText(jam::game::LevelFileName(n));
        if (!text) continue;
        auto r = ParseGridLevel(*text);
        if (r.level && static_cast<int>(r.level->passengers.size()) > most)
            most = static_cast<int>(r.level->passengers.size()), best = n;
    }
    if (passengers) *passengers = most;
    return best;
}

jam::Object* OpenShipped(int n) {
    auto text = jam::GetResources().LoadText(jam::game::LevelFileName(n));
    return jam::game::LevelPlayground::Open(*text, "Level" + std::to_string(n));
}

// Sends every passenger still in line back to the path's start, walking.
void WalkTheLineAgain() {
    for (auto& p : PlayersManager::Instance->PlayersInPath) {
        auto* walk = p->GetComponent<PlayerPathMovement>();
        walk->pathCart->SetDistance(0);
        walk->FollowPath();
    }
}

}  // namespace

static void BM_GridFrameLineWalkingSeatHeld(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    jam::game::RegisterBuiltInLevelKinds();
    int passengers = 0;
    const int n = LargestGridLevel(&passengers);
    OpenShipped(n);
    // The vehicle has arrived and whoever could board has sat down.
    for (int i = 0; i < 60 * 60 && (i < 240 || PlayersManager::Instance->AnyPlayerMoving()); ++i)
        engine.Step(1.f / 60.f);
    // Hold a seat the way a finger does, then let the whole line walk in again: the held seat
    // keeps swinging after its drag point while everybody walks.
    auto* seat = GridObjectsManager::Instance->Instances.back().get();
    auto* drag = seat->GetComponent<DragRigidbody>();
    const jam::Vec2 at = jam::Camera::main->WorldToScreenPoint(seat->transform.position());
    drag->HandleInputBegin({at.x, at.y, 0});
    jam::Object* point = drag->attachmentPoint();
    const jam::Vec3 home = point ? point->transform.position() : jam::Vec3{};
    WalkTheLineAgain();
    int frame = 0;
    for (auto _ : state) {
        if (++frame > 200) {
            state.PauseTiming();
            WalkTheLineAgain();
            frame = 0;
            state.ResumeTiming();
        }
        if (point)
            point->transform.SetPosition(home + jam::Vec3{(frame % 40 < 20) ? 12.f : -12.f, 0, 0});
        engine.Step(1.f / 60.f);
    }
    state.SetLabel("level " + std::to_string(n) + ", " + std::to_string(passengers) +
                   " passengers" + (drag->isHeld() ? ", seat held" : ", NO SEAT HELD"));
}
BENCHMARK(BM_GridFrameLineWalkingSeatHeld)->Unit(benchmark::kMicrosecond);

static void BM_GridPathQuery20x20(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    jam::game::LevelPlayground::EnsureCamera();
    // A 20 × 20 grid entered at its top-right corner; the query runs to the far corner. Arg 0:
    // rows of seats leave one winding aisle (the path crosses the whole grid, the worst case);
    // arg 1: pairs of seats scattered as on a shipped board.
    GridLevel l;
    l.rows.assign(20, 20);
    l.entrance = {20, 19};
    if (state.range(0) == 0) {
        for (int j = 1; j < 19; j += 3)
            for (int i = (j / 3) % 2 == 0 ? 0 : 2; i + 4 <= ((j / 3) % 2 == 0 ? 18 : 20); i += 4)
                l.seats.push_back({ObjectColor::Blue, 4, {i, j}});
    } else {
        for (int j = 1; j < 19; j += 2)
            for (int i = (j * 7) % 3; i + 2 <= 19; i += 3 + (i + j) % 2)
                l.seats.push_back({ObjectColor::Blue, 2, {i, j}});
    }
    for (int k = 0; k < l.SeatNodes(); ++k) l.passengers.push_back(ObjectColor::Blue);
    l.lineSpacing = 1;
    l.path = {{24, 19}};
    engine.BeginBuild();
    GridLevelBuilder::Build(l, "Level");
    engine.EndBuild();
    for (int i = 0; i < 120; ++i) engine.Step(1.f / 60.f);  // the vehicle has arrived
    auto* walker =
        PlayersManager::Instance->CreatedObjects.front()->GetComponent<PlayerGridMovement>();
    walker->transform().SetPosition(GridManager::Instance->NodeWorldPosition(20, 19));
    const NodeInfo* far = GridManager::Instance->GetNode(0, 0);
    bool complete = false;
    for (auto _ : state) {
        auto path = walker->GetNodePath(*far);
        complete = path.has_value();
        benchmark::DoNotOptimize(path);
    }
    state.SetLabel(complete ? "complete path" : "NO PATH");
}
BENCHMARK(BM_GridPathQuery20x20)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_GridBuildFromFile(benchmark::State& state) {
    jam::Log::SetConsoleEnabled(false);
    jam::Engine engine;
    jam::game::RegisterLevelTemplates();
    jam::game::LevelPlayground::EnsureCamera();
    const int n = LargestGridLevel();
    for (auto _ : state) {
        jam::Object* level = jam::game::BuildLevelFromAsset(n);
        state.PauseTiming();
        jam::Object::Destroy(level);
        engine.Step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.SetLabel("level " + std::to_string(n));
}
BENCHMARK(BM_GridBuildFromFile)->Unit(benchmark::kMicrosecond);
