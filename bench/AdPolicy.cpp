// Cost of reading the ad settings and of the policy's per-event decisions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdInitializer.h"
#include "ads/AdSettingsDocument.h"
#include "ads/AdvertisementHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using namespace jam;
using namespace jam::ads;

// An engine on a temporary folder of its own, so a benchmark neither reads nor changes a player's
// data. The folder goes away with the object.
struct BenchEngine {
    BenchEngine() {
        Log::SetConsoleEnabled(false);
        std::string tmpl = (std::filesystem::temp_directory_path() / "bench-ads-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so after the call tmpl holds the
        // real folder name. On failure dir stays empty.
        dir = mkdtemp(tmpl.data()) ? tmpl : std::string();
        EngineConfig c;
        c.dataDir = dir;
        c.assetsDir = dir;
        engine = std::make_unique<Engine>(c);
        // Asked for once here so that whatever the first call sets up falls outside the timed
        // loops.
        AdvertisementHandler::GetInstance();
    }
    ~BenchEngine() {
        // The engine must go before its folder, or a save at its end could write into a removed
        // path. The error code form keeps the destructor from throwing.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    std::unique_ptr<Engine> engine;
};

// Parsing alone, without an engine. A fresh document per round keeps results from piling up, so
// its construction is part of the time.
void BM_ParseBuiltInDocument(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const std::string text = AdvertisementHandler::GetFileXMLData();
    for (auto _ : state) {
        AdSettingsDocument doc;
        std::string reason;
        benchmark::DoNotOptimize(ParseAdSettingsDocument(text, doc, reason));
    }
}
BENCHMARK(BM_ParseBuiltInDocument);

// Read beside BM_ParseBuiltInDocument: the gap between them is roughly what applying the settings
// costs.
void BM_ParseAndApplyBuiltInDocument(benchmark::State& state) {
    BenchEngine b;
    auto& handler = AdvertisementHandler::GetInstance();
    const std::string text = AdvertisementHandler::GetFileXMLData();
    for (auto _ : state) benchmark::DoNotOptimize(handler.ApplyXMLText(text, "bench"));
}
BENCHMARK(BM_ParseAndApplyBuiltInDocument);

// The weighted choice alone, with its log lines, as each ad event makes it.
void BM_100kChoices(benchmark::State& state) {
    BenchEngine b;
    auto& handler = AdvertisementHandler::GetInstance();
    handler.ApplyXMLText(AdvertisementHandler::GetFileXMLData(), "bench");
    // Looked up after the settings are applied and outside the loop, so only the choice is timed.
    AdvertisementEvent* ev =
        handler.GetAdvertisementEventWithType(AdvertisementEventType::GameComplete);
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i)
            benchmark::DoNotOptimize(ev->GetRandomAdTypeShownThisTime());
    // Makes the reported rate count single choices: a round of 5 ms is 20 million per second.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_100kChoices)->Unit(benchmark::kMillisecond);

// Whole entry points: choice, delay gate and dispatch, with every network failing and the
// chain walking its ten attempts (the worst case), or the gate holding the request back.
void BM_100kEntryPointDecisions(benchmark::State& state) {
    BenchEngine b;
    AdvertisementHandler::GetInstance().ApplyXMLText(AdvertisementHandler::GetFileXMLData(),
                                                     "bench");
    // Arg 1 sets a delay of a billion seconds, which the clock never reaches here; arg 0 sets a
    // negative one, which cannot hold a request back.
    AdInitializer::Shared().AD_SHOW_DELAY = state.range(0) ? 1e9f : -1.f;
    // Moves engine time to one second. The timed loop does not step, so each decision sees the
    // same time.
    b.engine->Step(1.f);
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) AdInitializer::ShowGameCompleteScreenAdd();
    state.SetItemsProcessed(state.iterations() * 100000);
    state.SetLabel(state.range(0) ? "held by the delay" : "ten failed attempts");
}
BENCHMARK(BM_100kEntryPointDecisions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
