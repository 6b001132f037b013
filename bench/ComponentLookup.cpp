// Cost of finding components by type: the lookups every frame makes (GetComponent on objects
// without the type, a scene's buttons for --autoplay), beside the dynamic_cast walk they
// replaced, as a yardstick in the same run.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace jam;

// A UI object as screens have them: a rect, a group, a picture, a label, a collider.
Object* MakeBusyObject(const std::string& name, Object* parent) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>();
    o->AddComponent<CanvasGroup>();
    o->AddComponent<Image>();
    o->AddComponent<Text>();
    o->AddComponent<BoxCollider>();
    return o;
}

template <class T>
T* WalkWithDynamicCast(const Object& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

void BM_GetComponent_TypeItLacks(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    Object* o = MakeBusyObject("o", nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(o->GetComponent<Button>());
}
BENCHMARK(BM_GetComponent_TypeItLacks);

void BM_DynamicCastWalk_TypeItLacks(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    Object* o = MakeBusyObject("o", nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(WalkWithDynamicCast<Button>(*o));
}
BENCHMARK(BM_DynamicCastWalk_TypeItLacks);

// A trigger's body: its object and the ones above it, none of them a body but the root.
void BM_GetComponentInParent_Body(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    Object* root = Object::Create("root");
    root->AddComponent<Body>();
    Object* o = root;
    for (int i = 0; i < 4; ++i) o = MakeBusyObject("level" + std::to_string(i), o);
    for (auto _ : state) benchmark::DoNotOptimize(o->GetComponentInParent<Body>());
}
BENCHMARK(BM_GetComponentInParent_Body);

// A screen of range(0) objects in panels of 20, every twentieth one a button.
void BuildScreen(int objects) {
    Object* root = Object::Create("Canvas");
    Object* panel = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 20 == 0) panel = Object::Create("Panel", root);
        Object* o = MakeBusyObject("Item", panel);
        if (i % 20 == 19) o->AddComponent<Button>();
    }
}

void CollectByWalk(Object* o, std::vector<Button*>& out) {
    if (!o->activeSelf()) return;
    if (auto* b = WalkWithDynamicCast<Button>(*o)) out.push_back(b);
    for (int i = 0; i < o->childCount(); ++i) CollectByWalk(o->GetChild(i), out);
}

void BM_ScreenButtons_FindComponents(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    BuildScreen(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Object::FindComponents<Button>().size());
    state.counters["buttons"] = static_cast<double>(Object::FindComponents<Button>().size());
}
BENCHMARK(BM_ScreenButtons_FindComponents)->Arg(2000);

void BM_ScreenButtons_DynamicCastSceneWalk(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    BuildScreen(static_cast<int>(state.range(0)));
    std::vector<Button*> found;
    for (auto _ : state) {
        found.clear();
        for (auto& root : engine.scenes().active().roots()) CollectByWalk(root.get(), found);
        benchmark::DoNotOptimize(found.size());
    }
    state.counters["buttons"] = static_cast<double>(found.size());
}
BENCHMARK(BM_ScreenButtons_DynamicCastSceneWalk)->Arg(2000);

}  // namespace
