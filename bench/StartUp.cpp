#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/Synth.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/AppIdentity.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Paths.h"
#include "platform/prefs/PrefStore.h"
#include "shell/Game.h"

namespace {

using namespace jam;

// What the game does in its own process up to the end of its first frame, headless: the
// engine, the saved progress, the game's scenes and services, the start scene built and
// stepped once, then the engine shut down (prefs flushed). Loading the executable and its
// libraries is not in it: the whole-process figure is taken from outside.
void StartOnce(const std::string& dataDir) {
    EngineConfig config;
    config.dataDir = dataDir;
    config.assetsDir = Paths::FindAssets();
    config.headless = true;
    Engine engine(config);
    engine.Service<PrefStore>();
    shell::RegisterGame(engine);
    engine.scenes().LoadScene(shell::StartScene());
    engine.Step(1.f / 60.f);
    engine.Shutdown();
}

// Argument 0: a returning player (the data folder of an earlier start); 1: a first start, in an
// empty folder every time, which writes its first files.
void BM_StartUp_ToTheEndOfTheFirstFrame(benchmark::State& state) {
    AppIdentity::Set(shell::Identity());
    LogCapture quiet;
    char pattern[] = "/tmp/jam-bench-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string base = made;
    const bool firstStart = state.range(0) == 1;
    int run = 0;
    if (!firstStart) StartOnce(base + "/player");
    for (auto _ : state)
        StartOnce(firstStart ? base + "/" + std::to_string(run++) : base + "/player");
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
}

// A start that shows the main menu and its dialogues, drawn: from the start scene to the
// main menu (the loading screen, the ad start-up) and one frame of it presented through the
// software renderer, as a headless screenshot draws it. Argument 1: the stored ad settings
// document holds an information dialogue whose text is a megabyte long.
void BM_StartUp_ToTheMainMenuDrawn(benchmark::State& state) {
    AppIdentity::Set(shell::Identity());
    LogCapture quiet;
    char pattern[] = "/tmp/jam-bench-menu-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string base = made;
    std::string document;
    if (state.range(0) == 1) {
        std::string words;
        for (int i = 0; words.size() < 1000000; ++i) words += "word " + std::to_string(i) + " ";
        document = "<r><ApplicationBrandName Value=\"Jamboree\"/><InformationDialogue><Text>" +
                   words +
                   "</Text><Heading>News</Heading><InformationVersion>7</InformationVersion>"
                   "</InformationDialogue></r>";
    }
    int run = 0;
    for (auto _ : state) {
        const std::string dir = base + "/" + std::to_string(run++);
        std::filesystem::create_directories(dir);
        if (!document.empty())
            std::ofstream(dir + "/com.jamboree.puzzle.xml") << document;  // the stored copy
        EngineConfig config;
        config.dataDir = dir;
        config.assetsDir = Paths::FindAssets();
        config.headless = true;
        Engine engine(config);
        HeadlessBackend backend(SdlPresenter::DefaultFonts(config.assetsDir));
        backend.Attach(engine);
        shell::RegisterGame(engine);
        engine.scenes().LoadScene(shell::StartScene());
        for (int i = 0; i < 600 && engine.scenes().activeName() != "MainMenu"; ++i)
            engine.Step(1.f / 60.f);
        for (int i = 0; i < 3; ++i) engine.Step(1.f / 60.f);  // its dialogues come up
        engine.renderThisFrame = true;
        engine.Step(1.f / 60.f);
        engine.renderThisFrame = false;
        engine.Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
}

// The longest piece of work on the sound worker: a 32-beat, two-voice loop like the game's
// music. The music is heard from its start once this is done.
void BM_StartUp_MusicLoopSynthesis(benchmark::State& state) {
    std::vector<Synth::Note> lead, bass;
    for (int i = 0; i < 32; ++i) lead.push_back({72 + (i * 5) % 12, 1});
    for (int i = 0; i < 16; ++i) bass.push_back({48 + (i * 7) % 12, 2});
    for (auto _ : state) {
        auto a = Synth::Melody(lead, 112.f, Synth::Wave::Triangle, 0.35f, {});
        auto b = Synth::Melody(bass, 112.f, Synth::Wave::Sine, 0.45f, {});
        benchmark::DoNotOptimize(Synth::Normalize(Synth::Mix(a, b), 0.5f));
    }
}

}  // namespace

BENCHMARK(BM_StartUp_ToTheEndOfTheFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_ToTheMainMenuDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_MusicLoopSynthesis)->Unit(benchmark::kMillisecond);
