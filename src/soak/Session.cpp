/*
 * Runs the game headless for one session, either live, with the bot and the adversary playing and
 * their input recorded, or as a replay of a script. PlaySession sets up the log, engine, backend
 * and recorder, loads the scene and starts the checks, then hands the frame loop two callbacks.
 * The one before a step records and counts the queued input in a shared StepInfo; the one after it
 * completes that record and passes it to the checks until one reports a break. Results are
 * gathered in a fixed order around the engine's shutdown.
 */
#include "soak/Session.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "game/bot/Autoplay.h"
#include "game/flow/GameManager.h"
#include "meta/progress/PrefKeys.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/InputRecorder.h"
#include "platform/backend/ScriptPlayer.h"
#include "platform/backend/SessionStart.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AppEvents.h"
#include "platform/device/Application.h"
#include "platform/device/Paths.h"
#include "platform/device/WallClock.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/Game.h"
#include "soak/Adversary.h"
#include "soak/Check.h"
#include "soak/Screen.h"

namespace jam::soak {

namespace {

using jam::game::flow::Managers::GameManager;

bool Shown(const jam::Ref<jam::Object>& o) {
    return o && o->activeInHierarchy();
}

// Counts the level ends a player saw: the completion screen, or a fail screen, coming up.
class LevelEnds {
public:
    // Counts only the step on which a screen comes up: one that stays for 300 steps is one win. It
    // has to go away before the next can count. With no GameManager, both count as down.
    void After() {
        auto* gm = GameManager::Instance.get();
        const bool won = gm && Shown(gm->GameCompleteScreen);
        const bool lost = gm && gm->isAnyFailScreenActive();
        if (won && !won_) ++wins;
        if (lost && !lost_) ++losses;
        won_ = won;
        lost_ = lost;
    }
    int wins = 0, losses = 0;

private:
    bool won_ = false, lost_ = false;
};

// Tests the rectangles alone, not what lies on top, so a press on a button covered by something
// else counts as well.
bool OnLiveButton(jam::Vec2 p) {
    for (jam::Button* b : LiveButtons())
        if (auto* rt = b->GetComponent<jam::RectTransform>(); rt && rt->GetScreenRect().Contains(p))
            return true;
    return false;
}

}  // namespace

SessionOutcome PlaySession(const SessionSetup& setup) {
    SessionOutcome out;
    std::unique_ptr<jam::ScriptPlayer> player;
    jam::ScriptStart start = setup.start;
    if (!setup.live) {
        player = std::make_unique<jam::ScriptPlayer>(jam::InputScript::Parse(setup.script));
        // A replay takes its whole start from the script; setup.start is then ignored.
        start = player->start();
    }
    const std::string assets = setup.assetsDir.empty() ? jam::Paths::FindAssets() : setup.assetsDir;

    std::unique_ptr<std::ofstream> log;
    int sink = -1;
    if (!setup.logTo.empty()) {
        log = std::make_unique<std::ofstream>(setup.logTo, std::ios::trunc);
        sink = jam::Log::AddSink(
            [&log](jam::LogLevel, std::string_view line) { *log << line << '\n'; });
    }
    // Removes the sink on the early returns too. Declared after the stream and before the engine,
    // it is destroyed between them: lines logged while the engine goes down are still written, and
    // the sink is gone before its stream.
    struct SinkEnd {
        int id;
        ~SinkEnd() {
            if (id >= 0) jam::Log::RemoveSink(id);
        }
    } sinkEnd{sink};

    jam::EngineConfig config;
    config.seed = start.seed.value_or(1);
    config.dataDir = setup.dataDir;
    config.assetsDir = assets;
    config.headless = true;
    // No download may land on some frame of one run and another of its replay.
    config.offline = true;
    jam::Engine engine(config);
    engine.Service<jam::PrefStore>();
    // A failure here or at the recorder returns with started still false and the reason in why,
    // which PlayRun reports as its error.
    if (!jam::ApplySessionStart(engine, start, &out.why)) return out;
    jam::HeadlessBackend backend(jam::SdlPresenter::DefaultFonts(assets), start.width,
                                 start.height);
    // As the game does for a replay: the script's insets, else the backend's own.
    if (start.insets) backend.FixInsets(start.insets);
    backend.Attach(engine);

    std::unique_ptr<jam::InputRecorder> recorder;
    if (setup.live && !setup.recordTo.empty()) {
        recorder = jam::InputRecorder::Open(setup.recordTo, start, &out.why, "A soak session");
        if (!recorder) return out;
    }
    out.started = true;

    jam::shell::RegisterGame(engine);
    engine.scenes().LoadScene(start.scene.empty() ? jam::shell::StartScene() : start.scene);
    // In a replay the script already holds the bot's presses; a bot playing as well would press
    // twice.
    if (setup.live) jam::game::Autoplay::Install();
    Adversary adversary(setup.adversarySeed, {setup.perturb, setup.adversaryMeanSeconds});

    auto checks = MakeChecks();
    // Ignored checks are dropped before Begin, so none of their methods that watch the session
    // run.
    std::erase_if(checks, [&](const auto& c) {
        return std::find(setup.ignore.begin(), setup.ignore.end(), c->name()) != setup.ignore.end();
    });
    for (auto& c : checks) c->Begin();
    LevelEnds ends;

    jam::Input& input = engine.Service<jam::Input>();
    StepInfo info;
    std::vector<bool> focus;
    jam::LoopOptions loop;
    if (setup.live) {
        loop.seconds = setup.seconds;
    } else {
        loop.script = std::move(player);
        loop.stopWhenScriptEnds = true;
    }
    loop.beforeStep = [&](int64_t step) {
        if (setup.live) {
            focus.clear();
            // The adversary goes first, so that the input it queues is recorded and counted with
            // the rest of this step's.
            adversary.BeforeStep(step, engine.unscaledTime(), focus);
            if (recorder) {
                for (bool f : focus) recorder->Focus(f);
                for (const auto& e : input.queued()) {
                    if (e.isKey)
                        recorder->KeyChange(e.key, e.down);
                    else
                        recorder->Pointer(e.type, e.finger, e.pos);
                }
                recorder->BeginStep(step);
            }
        }
        info = {};
        info.step = step;
        for (const auto& e : input.queued()) {
            // A key press counts as a button press too, though it has no position to test.
            // Releases and moves are not counted.
            if (e.isKey && e.down) {
                ++info.presses;
                ++info.buttonPresses;
                if (e.key == jam::Key::Escape) info.back = true;
            } else if (!e.isKey && e.type == jam::PointerEvent::Type::Down) {
                ++info.presses;
                // One bit per finger: fingers 0 and 2 pressing give 1 + 4 = 5. The step's end uses
                // the bits to ask what each press landed on.
                info.fingersPressed |= 1u << e.finger;
                // Tested before the step runs, since the press itself may close or disable the
                // button.
                if (OnLiveButton(e.pos)) ++info.buttonPresses;
            }
        }
    };
    loop.afterStep = [&](int64_t) {
        info.time = engine.unscaledTime();
        // Counts each pressed finger at most once, if the input found a target for it. With bits 5
        // and a target for finger 2 alone, one press was taken. Keys are not part of this count.
        for (int f = 0; f < jam::Input::kMaxFingers; ++f)
            if ((info.fingersPressed & (1u << f)) && input.PressTarget(f)) ++info.pressesTaken;
        // Ahead of the checks, so a level that ends on the breaking step is still counted.
        ends.After();
        for (auto& c : checks) {
            std::string what = c->After(info);
            if (what.empty()) continue;
            // The first check to report wins; those after it in the list do not see this step.
            out.broke = Break{c->name(), std::move(what), c->Key(), info.step, info.time};
            return true;
        }
        return false;
    };
    jam::FrameLoop frames(engine, backend);
    frames.Run(loop);
    out.steps = frames.stepsRun();
    if (recorder) recorder->Finish(out.steps);

    if (out.broke && !setup.screenshotOnBreak.empty()) {
        jam::Renderer& renderer = engine.Service<jam::Renderer>();
        // Collects the frame anew from the state at the break. It has to happen before the
        // shutdown, while the scene still exists.
        renderer.Collect();
        if (renderer.presenter) renderer.presenter(renderer.last());
        backend.SaveScreenshot(renderer.last(), setup.screenshotOnBreak);
    }
    if (setup.atEnd) setup.atEnd();
    // The checks let go of what they hold, such as a subscription or a screen, while the engine is
    // still running.
    for (auto& c : checks) c->End();
    out.seconds = engine.unscaledTime();
    out.levelsWon = ends.wins;
    out.levelsLost = ends.losses;
    out.actions = adversary.actions();
    out.restarts = adversary.restarts();
    out.quit = jam::Application::QuitRequested();
    engine.Shutdown();
    // Read after Shutdown, so that anything the game saves on its way down also reaches the next
    // session.
    out.prefs = engine.Service<jam::PrefStore>().values();
    out.levelReached =
        std::max(0, engine.Service<jam::PrefStore>().GetInt(jam::meta::keys::CurrentLevel.name, 0));
    out.clockAtEnd = jam::WallClock::Now();
    return out;
}

}  // namespace jam::soak
