// Cost of drawing and hit-testing a screen full of controls, and of a busy board.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

namespace {

using namespace jam;

// A level-selection grid: rows of buttons, each with a label.
void BuildMenu(int buttons) {
    Object* root = Object::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    for (int i = 0; i < buttons; ++i) {
        Object* b = Object::Create("Level " + std::to_string(i), root);
        auto* rt = b->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 1};
        // Five buttons to a row; i / 5 is integer division, so it gives the row. Button 7 sits in
        // column 2 of row 1, at {440, -220}. The steps of 180 and 120 exceed the 160 x 100 size by
        // 20, which leaves a gap between neighbours.
        rt->anchoredPosition = {80.f + 180.f * (i % 5), -100.f - 120.f * (i / 5)};
        rt->sizeDelta = {160, 100};
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        Object* label = Object::Create("Label", b);
        label->AddComponent<RectTransform>()->Stretch();
        label->AddComponent<Text>()->text = std::to_string(i + 1);
    }
}

// The menu is built once, before the timed loop, so only Collect() is measured. Items are buttons,
// not draw commands: each pass counts 25 or 75.
void BM_DrawCanvas(benchmark::State& state) {
    // Declared before the engine, so it is destroyed after it and outlasts the engine's teardown.
    LogCapture quiet;
    Engine engine;
    BuildMenu(static_cast<int>(state.range(0)));
    Renderer& r = GetRenderer();
    for (auto _ : state) benchmark::DoNotOptimize(r.Collect().cmds.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawCanvas)->Arg(25)->Arg(75);

void BM_PickCanvas(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    BuildMenu(static_cast<int>(state.range(0)));
    UiService& ui = engine.Service<UiService>();
    float y = 0;
    for (auto _ : state) {
        // Picks step down the line x = 500: 37, 74 and so on to 1924, the first value over 1900,
        // then 0 and round again, so successive picks ask about different heights.
        y = y > 1900 ? 0 : y + 37;
        benchmark::DoNotOptimize(ui.Pick({500, y}));
    }
}
BENCHMARK(BM_PickCanvas)->Arg(25)->Arg(75);

void BM_DrawBoard(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    Object* cam = Object::Create("Main Camera");
    cam->transform.localPosition = {0, 10, 0};
    cam->AddComponent<Camera>();
    for (int i = 0; i < state.range(0); ++i) {
        Object* o = Object::Create("Good");
        // Ten sprites to a row along x, rows along z, heights cycling through 0, 1 and 2: sprite
        // 47 stands at {7, 2, 4}.
        o->transform.localPosition = {static_cast<float>(i % 10), static_cast<float>(i % 3),
                                      static_cast<float>(i / 10)};
        o->AddComponent<SpriteRenderer>();
    }
    Renderer& r = GetRenderer();
    for (auto _ : state) benchmark::DoNotOptimize(r.Collect().cmds.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawBoard)->Arg(100)->Arg(500);

}  // namespace
