#include "platform/backend/web/WebApp.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/web/WebAudioDevice.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebSaves.h"
#include "platform/core/AppIdentity.h"
#include "platform/core/Log.h"
#include "platform/device/AppEvents.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Renderer.h"

// clang-format off
EM_JS(void, jam_web_console, (int level, const char* line), {
    var text = UTF8ToString(line);
    if (level === 2) console.error(text); else if (level === 1) console.warn(text); else console.log(text);
});

// The page's own message over the game (the page shows it; see page/index.html); `ended`
// also lets another tab play.
EM_JS(void, jam_web_page_message, (const char* text, int ended), {
    var f = ended ? Module.jamEnded : Module.jamShowMessage;
    if (f) f(UTF8ToString(text));
});

// A number the address names (?seed=N, ?fps=N), 0 when it names none.
EM_JS(double, jam_web_query_number, (const char* name), {
    var m = new RegExp("[?&]" + UTF8ToString(name) + "=([0-9]+)").exec(location.search);
    return m ? Number(m[1]) : 0;
});

// The progress is copied to storage when the page is left (a reload, a closed tab).
EM_JS(void, jam_web_on_leave, (), {
    window.addEventListener("pagehide", function() { Module._jam_web_flush(); });
});
// clang-format on

namespace jam {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr size_t kMaxFrameSamples = 3600;

struct App {
    std::function<void(Engine&)> startGame;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WebBackend> backend;
    std::unique_ptr<FrameLoop> loop;
    LoopOptions options;
    uint64_t snapshotSynced = 0;
    bool ended = false;
    double lastFrameAt = 0;
    int maxFps = 0;  // ?fps=N: at most N display frames a second (0: every animation frame)
    std::vector<float> frameMs;  // script time of each frame that stepped, since the last mark
};

App* g_app = nullptr;

void SyncIfWritten() {
    App& a = *g_app;
    const uint64_t written = a.engine->Service<PrefStore>().snapshotWritten();
    if (written != a.snapshotSynced) {
        a.snapshotSynced = written;
        WebSaves::Sync();
    }
}

// Everything to storage now: the progress written (it waits for nothing: the build has no
// writer thread), then one sync of the whole folder.
void Flush() {
    if (!g_app || !g_app->engine) return;
    g_app->engine->Service<PrefStore>().Save();
    g_app->snapshotSynced = g_app->engine->Service<PrefStore>().snapshotWritten();
    WebSaves::Sync();
}

void End() {
    App& a = *g_app;
    a.ended = true;
    emscripten_cancel_main_loop();
    a.loop->End();
    a.engine->Shutdown();
    WebSaves::Sync();
    jam_web_page_message("Jamboree has closed. Reload the page to play again.", 1);
}

void Tick() {
    App& a = *g_app;
    if (a.ended) return;
    WebBackend& b = *a.backend;
    if (!b.pageVisible()) return;
    const double start = emscripten_get_now();
    // The frame-rate cap of the device settings or the address: an animation frame too early
    // is skipped (the steps it would have run come with the next one).
    int cap = Device::TargetFrameRate();
    if (a.maxFps > 0 && (cap <= 0 || a.maxFps < cap)) cap = a.maxFps;
    if (cap > 0 && a.lastFrameAt > 0 && start - a.lastFrameAt < 1000.0 / cap - 2.0) return;
    a.lastFrameAt = start;
    const int64_t before = a.loop->stepsRun();
    const bool running = a.loop->Frame();
    if (a.loop->stepsRun() != before && a.frameMs.size() < kMaxFrameSamples)
        a.frameMs.push_back(static_cast<float>(emscripten_get_now() - start));
    SyncIfWritten();
    if (!running) End();
}

void Start() {
    App& a = *g_app;
    EngineConfig config;
    const double seed = jam_web_query_number("seed");
    a.maxFps = static_cast<int>(jam_web_query_number("fps"));
    config.seed = seed > 0 ? static_cast<uint64_t>(seed) : 1;
    config.dataDir = "/saves/" + AppIdentity::Get().folder;
    config.assetsDir = "/assets";
    config.headless = false;
    a.engine = std::make_unique<Engine>(config);
    a.engine->Service<PrefStore>();  // loaded before the first scene reads it
    std::string why;
    a.backend = WebBackend::Open(kCanvas, "/assets/fonts/DejaVuSans.ttf",
                                 "/assets/fonts/DejaVuSans-Bold.ttf", &why);
    if (!a.backend) {
        Log::Error("the game cannot draw: " + why);
        jam_web_page_message(
            "This browser cannot show the game: it gives the page no WebGL. Try another "
            "browser, or turn on hardware acceleration.",
            0);
        return;
    }
    a.backend->Attach(*a.engine);
    Audio::UseDevice(std::make_unique<WebAudioDevice>());
    if (!a.backend->pageVisible()) WebAudioDevice::SetPageVisible(false);
    a.backend->onVisibility = [](bool visible) {
        App& app = *g_app;
        WebAudioDevice::SetPageVisible(visible);
        if (visible) {
            app.backend->RestartClock();  // the time away is not stepped
            return;
        }
        // Focus goes at once, and the progress to storage: a hidden page may never come back.
        app.backend->PumpEvents(*app.engine);
        Flush();
    };
    a.startGame(*a.engine);
    a.loop = std::make_unique<FrameLoop>(*a.engine, *a.backend);
    a.loop->Begin(a.options);
    jam_web_on_leave();
    emscripten_set_main_loop(&Tick, 0, 0);
}

float Percentile(std::vector<float> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

void WebApp::Run(std::function<void(Engine&)> startGame) {
    // The console gets each line at its level (an error is the console's error).
    Log::SetConsoleEnabled(false);
    Log::AddSink([](LogLevel level, std::string_view line) {
        const std::string text(line);
        jam_web_console(level == LogLevel::Error     ? 2
                        : level == LogLevel::Warning ? 1
                                                     : 0,
                        text.c_str());
    });
    static App app;
    g_app = &app;
    app.startGame = std::move(startGame);
    WebSaves::Mount("/saves/" + AppIdentity::Get().folder, [](bool ok, const std::string& why) {
        if (!ok)
            Log::Warning(
                "saved progress is kept for this visit only: the browser gives the page "
                "no storage (" +
                why + ")");
        Start();
    });
}

}  // namespace jam

extern "C" {

EMSCRIPTEN_KEEPALIVE void jam_web_flush() {
    jam::Flush();
}

// What the page's tests read: one JSON object.
EMSCRIPTEN_KEEPALIVE const char* jam_web_status() {
    static std::string text;
    using jam::g_app;
    nlohmann::json s;
    s["started"] = g_app && g_app->loop != nullptr;
    if (g_app && g_app->engine && g_app->loop) {
        jam::Engine& e = *g_app->engine;
        const auto& r = e.Service<jam::Renderer>();
        s["steps"] = g_app->loop->stepsRun();
        s["time"] = e.unscaledTime();
        s["scene"] = e.scenes().activeName();
        s["foreground"] = e.Service<jam::AppEvents>().inForeground();
        s["visible"] = g_app->backend->pageVisible();
        s["ended"] = g_app->ended;
        s["screen"] = {r.screenWidth, r.screenHeight};
        s["touches"] = e.Service<jam::Input>().touchCount();
        s["prefs"] = e.Service<jam::PrefStore>().ToJson();
        s["firstFrameMs"] = g_app->backend->firstFrameMs();
        s["drawCalls"] = g_app->backend->presenter().drawCalls();
        s["audio"] = {{"played", jam::WebAudioDevice::framesPlayed()},
                      {"peak", jam::WebAudioDevice::lastPeak()}};
        s["syncs"] = jam::WebSaves::syncsDone();
        s["syncing"] = jam::WebSaves::syncing();
        s["syncFailed"] = jam::WebSaves::lastSyncFailed();
        const auto& f = g_app->frameMs;
        s["frames"] = {{"count", f.size()},
                       {"p50", jam::Percentile(f, 0.5)},
                       {"p95", jam::Percentile(f, 0.95)},
                       {"max", jam::Percentile(f, 1.0)}};
    }
    text = s.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// Starts the frame-time figures again (the page's tests call it as a level starts).
EMSCRIPTEN_KEEPALIVE void jam_web_mark_frames() {
    if (jam::g_app) jam::g_app->frameMs.clear();
}

}  // extern "C"
