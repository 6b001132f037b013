/*
 * Runs one session of the game from the command line: options are parsed and checked first, then
 * the data folder is locked, a window or headless backend is made, the engine is built on it, and
 * a frame loop runs until it ends. A failure on the way logs its reason and returns 1. The order
 * matters: a script is read before the engine exists because it can supply the seed, the start
 * scene, the insets and the headless screen size, and its session start is applied before a scene
 * loads. Most later choices ask the backend whether it is headless, since a window that fails to
 * open also ends up headless.
 */
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/bot/Autoplay.h"
#include "platform/audio/Audio.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/InputRecorder.h"
#include "platform/backend/InputScript.h"
#include "platform/backend/SdlWindow.h"
#include "platform/backend/SessionStart.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/DataFolderLock.h"
#include "platform/device/Paths.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "shell/Game.h"

using jam::game::Autoplay;

namespace {

// At the fixed headless step of 1/60 s, 60 frames are one second of engine time.
constexpr int64_t kDefaultHeadlessFrames = 60;

// The audio device is chosen here: the SDL device when a window is open, the null device when
// headless (no sound card needed, runs stay deterministic).
void StartAudio(jam::Engine&, bool windowed) {
    if (windowed) jam::Audio::UseDevice(std::make_unique<jam::SdlAudioDevice>());
}

// Returns false when the file cannot be opened or the stream breaks while reading. An empty file
// succeeds with an empty string, because only the input stream's bad state is tested. After a read
// error, out may already hold part of the text, so use it only on true.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

// "TOP,BOTTOM" in pixels.
std::optional<jam::ScreenInsets> ParseInsets(const std::string& text) {
    // Splits at the first comma and requires both halves to be complete numbers: "96,48" gives top
    // 96 and bottom 48, while "96,48,0" fails because the second half, "48,0", is not fully
    // consumed.
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    jam::ScreenInsets out;
    // from_chars stops quietly at the first character it cannot use, so the end pointer is
    // compared to refuse "96px". It also refuses an empty half, a leading space or plus sign, and
    // a number too large for int. It does accept a minus sign, hence the check for values below
    // zero.
    auto whole = [](const std::string& s, int& v) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && p == s.data() + s.size() && v >= 0 && v <= 16384;
    };
    if (!whole(text.substr(0, comma), out.top) || !whole(text.substr(comma + 1), out.bottom))
        return std::nullopt;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    jam::AppIdentity::Set(jam::shell::Identity());
    CLI::App cli{"Jamboree, a casual puzzle game"};
    bool headless = false, printPrefs = false, printScene = false, autoplay = false;
    // -1 means "not given" for both limits. The non-negative checks below keep a user from typing
    // it, so --frames 0 remains distinct from leaving the option out.
    int64_t frames = -1;
    double seconds = -1;
    uint64_t seed = 1;
    std::string dataDir, screenshot, scriptFile, assetsDir, startScene, clockOffset, recordFile,
        safeArea;
    cli.add_flag("--headless", headless,
                 "Run without a window: fixed 1/60 s steps on a 1080 x 1920 screen");
    cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", seconds,
                   "Stop after S seconds of engine time (unscaled; headless: frames / 60)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option(
        "--seed", seed,
        "Seed of the random generator (headless runs repeat exactly from seed and script)");
    cli.add_option("--data-dir", dataDir,
                   "Folder for prefs and every file the game writes (created if missing)");
    cli.add_option("--screenshot", screenshot, "Write a PNG of the last frame to FILE");
    cli.add_option("--script", scriptFile,
                   "Play an input script (wait, tap, press, move, release, drag, key, screenshot)");
    cli.add_option("--record", recordFile,
                   "Write the player's input in the window to FILE as an input script that "
                   "--headless --script FILE replays");
    cli.add_flag("--print-prefs", printPrefs,
                 "At exit, after the final save, print every pref as JSON on stdout");
    cli.add_flag("--print-scene", printScene, "At exit, print the active scene's name on stdout");
    cli.add_flag("--autoplay", autoplay,
                 "Let the bot play: it presses Play, plays each level with the pointer and goes on "
                 "to the next (Retry after a loss)");
    cli.add_option("--assets", assetsDir,
                   "Folder of the application's files (default: found from the executable: "
                   "../share/jamboree/assets when installed, the build tree's assets/)");
    cli.add_option("--scene", startScene,
                   "Start in this scene instead of the start scene (development and tests)");
    cli.add_option("--clock-offset", clockOffset,
                   "Shift the wall clock (lives refill, daily rewards): 90, 90s, 31m, -2h, +1d");
    cli.add_option("--safe-area", safeArea,
                   "The screen's safe-area insets in pixels, TOP,BOTTOM (default: a window none, "
                   "headless those of a typical phone of the screen's shape)");
    // The macro returns from main on a bad option or on --help, so in those cases no folder has
    // been created and no lock taken.
    CLI11_PARSE(cli, argc, argv);

    // Stays empty unless --safe-area is given, which later lets a script's own insets apply.
    std::optional<jam::ScreenInsets> insets;
    if (!safeArea.empty()) {
        insets = ParseInsets(safeArea);
        if (!insets) {
            jam::Log::Error("cannot read safe area '" + safeArea +
                            "': write two whole numbers of pixels, TOP,BOTTOM");
            return 1;
        }
    }

    int64_t clockShift = 0;
    if (!clockOffset.empty()) {
        auto parsed = jam::ParseClockOffset(clockOffset);
        if (!parsed) {
            jam::Log::Error("cannot read clock offset '" + clockOffset +
                            "': write a whole number with s, m, h or d (at most 100 years)");
            return 1;
        }
        clockShift = *parsed;
    }

    if (!dataDir.empty()) {
        // The error_code form reports failure instead of throwing, and a folder that already
        // exists is no error. The is_directory test also catches a path that exists as something
        // other than a folder.
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec || !std::filesystem::is_directory(dataDir)) {
            jam::Log::Error("cannot use data folder '" + dataDir +
                            "': " + (ec ? ec.message() : "not a folder"));
            return 1;
        }
    }
    // Two games on one data folder would overwrite each other's saves.
    std::string lockWhy;
    // Held in a local declared before the engine. Locals are destroyed in reverse order, so the
    // lock object outlives the engine and its shutdown.
    auto folderLock = jam::DataFolderLock::Acquire(
        dataDir.empty() ? jam::Paths::PersistentDataPath() : dataDir, &lockWhy);
    if (!folderLock) {
        jam::Log::Error("jamboree cannot start: " + lockWhy);
        return 1;
    }
    std::unique_ptr<jam::ScriptPlayer> player;
    if (!scriptFile.empty()) {
        std::string text;
        if (!ReadFile(scriptFile, text)) {
            jam::Log::Error("cannot read script '" + scriptFile + "'");
            return 1;
        }
        player = std::make_unique<jam::ScriptPlayer>(jam::InputScript::Parse(text));
        // A recorded session names how it began; the command line still wins.
        const jam::ScriptStart& start = player->start();
        // The seed has a real default of 1, so its value cannot show whether the user typed it;
        // the option count can. With a recorded seed of 7, a plain replay uses 7, but adding
        // --seed 1 uses 1. The scene has no default, so an empty name is enough of a test.
        if (start.seed && cli.count("--seed") == 0) seed = *start.seed;
        if (!start.scene.empty() && startScene.empty()) startScene = start.scene;
    }
    // A folder named by the user is kept even when it is missing, with only a warning. A failed
    // automatic search below ends the program instead.
    if (!assetsDir.empty() && !std::filesystem::is_directory(assetsDir))
        jam::Log::Warning("assets folder '" + assetsDir + "' does not exist");
    if (assetsDir.empty()) {
        assetsDir = jam::Paths::FindAssets();
        if (assetsDir.empty()) {
            jam::Log::Error("cannot find the game's files beside " + jam::Paths::ExecutableDir() +
                            " (looked for ../share/" + jam::AppIdentity::Get().folder +
                            "/assets, assets, ../assets); pass --assets DIR");
            return 1;
        }
    }

    auto fonts = jam::SdlPresenter::DefaultFonts(
        assetsDir.empty() ? jam::Paths::ApplicationDataPath() : assetsDir);
    std::unique_ptr<jam::Backend> backend;
    // A future from std::async waits for its task when destroyed, so every return from main after
    // the lookup starts also waits for it to finish. The task works on its own copy of fonts.
    std::future<void> fontLookup;
    if (!headless) {
        backend = jam::SdlWindow::Open(540, 960, jam::AppIdentity::Get().name, fonts);
        if (!backend) jam::Log::Warning("running headless instead");
        // A window draws text from its first frame: the font lookup runs beside the start-up.
        // Headless runs look the fonts up only if they draw (a screenshot).
        if (backend)
            fontLookup = std::async(std::launch::async, [fonts] { (void)fonts.regular(); });
    }
    if (!backend) {
        const jam::ScriptStart* start = player ? &player->start() : nullptr;
        // A script without a positive width leaves the headless backend at its default size. A
        // recorded size is used only here; an opened window stays at 540 x 960.
        backend = start && start->width > 0
                      ? std::make_unique<jam::HeadlessBackend>(fonts, start->width, start->height)
                      : std::make_unique<jam::HeadlessBackend>(fonts);
    }
    // The command line's insets win over the script's; with neither, the backend keeps its own.
    if (insets)
        backend->FixInsets(insets);
    else if (player && player->start().insets)
        backend->FixInsets(player->start().insets);
    const bool recording = !recordFile.empty() && !backend->headless();
    if (!recordFile.empty() && !recording)
        jam::Log::Warning(
            "--record writes a window's input; this run has no window: nothing "
            "is recorded");

    jam::EngineConfig config;
    config.seed = seed;
    config.dataDir = dataDir;
    config.assetsDir = assetsDir;
    config.headless = backend->headless();
    config.offline = recording;
    jam::Engine engine(config);
    engine.Service<jam::PrefStore>();  // loaded before the first scene reads it
    if (player) {
        std::string why;
        if (!jam::ApplySessionStart(engine, player->start(), &why)) {
            jam::Log::Error("cannot replay '" + scriptFile + "': " + why);
            return 1;
        }
    }
    // Done after the script's session start, so the command line has the last word on the clock.
    if (clockShift != 0) {
        jam::WallClock::SetOffset(clockShift);
        jam::Log::Info("wall clock shifted by " + std::to_string(clockShift) + " s: now " +
                       jam::FormatUtcTime(jam::WallClock::Now()));
    }
    backend->Attach(engine);
    StartAudio(engine, !backend->headless());
    std::unique_ptr<jam::InputRecorder> recorder;
    if (recording) {
        std::string why;
        // The start is captured once the seed, scene name and clock shift are settled, but before
        // the game is registered or a scene loads, so it describes the state the session begins
        // from. The scene name is the requested one and may be empty.
        recorder = jam::InputRecorder::Open(recordFile,
                                            jam::CaptureSessionStart(engine, startScene), &why);
        if (!recorder) {
            jam::Log::Error("cannot record to '" + recordFile + "': " + why);
            return 1;
        }
        // The cast holds because recording requires a backend that is not headless, and SdlWindow
        // is the only such backend created here. The window gets a plain pointer; main keeps
        // ownership, so the recorder must live as long as the loop runs.
        static_cast<jam::SdlWindow&>(*backend).SetRecorder(recorder.get());
        jam::Log::Info("recording the session to " + recordFile);
    }

    jam::shell::RegisterGame(engine);
    // An unknown --scene is refused with a log line by the scene manager; the game then starts
    // in its usual start scene rather than on a blank screen.
    if (startScene.empty() || !engine.scenes().LoadScene(startScene))
        engine.scenes().LoadScene(jam::shell::StartScene());
    if (autoplay) Autoplay::Install();

    jam::LoopOptions loop;
    loop.frames = frames;
    loop.seconds = seconds;
    loop.screenshot = screenshot;
    // Ownership of the script moves into the loop options, leaving player null. Code from here on
    // must test loop.script instead.
    loop.script = std::move(player);
    loop.recorder = recorder.get();
    // A headless run has no window to close, so it is given an end here if the user set none: the
    // script's end, or else the default frame count. An explicit --frames or --seconds skips this
    // block, even with a script. A windowed run keeps -1 for limits not given.
    if (backend->headless() && frames < 0 && seconds < 0) {
        if (loop.script) {
            loop.stopWhenScriptEnds = true;
        } else {
            loop.frames = kDefaultHeadlessFrames;
            jam::Log::Info("headless run without --frames, --seconds or --script: stopping after " +
                           std::to_string(kDefaultHeadlessFrames) + " frames");
        }
    }
    bool written = jam::FrameLoop(engine, *backend).Run(loop);

    // The scene name and quit code are copied before the engine shuts down, while the prefs are
    // read after it so that they include the final save.
    std::string sceneName = engine.scenes().activeName();
    const int quitCode = jam::Application::QuitRequested() ? jam::Application::ExitCode() : 0;
    engine.Shutdown();
    if (printPrefs) std::cout << engine.Service<jam::PrefStore>().ToJson().dump() << "\n";
    if (printScene) std::cout << sceneName << "\n";
    std::cout.flush();
    // A non-zero quit code takes precedence over the loop's result: quit code 3 with a failed
    // write returns 3, and quit code 0 with a failed write returns 1.
    if (quitCode != 0) return quitCode;
    return written ? 0 : 1;
}
