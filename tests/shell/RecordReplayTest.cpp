#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "harness/AppRun.h"
#include "harness/Harness.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/InputRecorder.h"
#include "platform/backend/SdlWindow.h"
#include "platform/backend/SessionStart.h"
#include "platform/device/Paths.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Renderer.h"
#include "shell/Game.h"

namespace jam {
namespace {

// A player's session on a display that does not keep the game's pace: 144 Hz, 90 Hz, 60 Hz
// and 30 Hz stretches, and now and then a stall longer than the loop catches up on.
float DisplayFrameTime(int displayFrame) {
    static const float kPattern[] = {1 / 144.f, 1 / 144.f, 1 / 90.f, 1 / 60.f,
                                     1 / 30.f,  1 / 144.f, 1 / 45.f, 1 / 60.f};
    if (displayFrame % 300 == 299) return 0.2f;  // more than kMaxStepsPerFrame steps
    return kPattern[displayFrame % (sizeof kPattern / sizeof kPattern[0])];
}

// A small window keeps the software drawing of every display frame quick.
constexpr int kWindowWidth = 270, kWindowHeight = 480;

// x, y: pixels of a 540 x 960 window, scaled to the test's window.
SDL_Event Mouse(Uint32 type, int x, int y) {
    x = x * kWindowWidth / 540;
    y = y * kWindowHeight / 960;
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Events the player makes, each at a moment of the display's clock. Several in one entry
// arrive in one display frame.
struct Planned {
    double at;
    std::vector<SDL_Event> events;
};

std::vector<Planned> Session() {
    std::vector<Planned> plan = {
        // The first start's privacy notice: a click whose press and release fall in one frame.
        {4.0, {Mouse(SDL_MOUSEBUTTONDOWN, 270, 710), Mouse(SDL_MOUSEBUTTONUP, 270, 710)}},
        // The first daily reward, closed with a slower click.
        {4.6, {Mouse(SDL_MOUSEBUTTONDOWN, 270, 695)}},
        {4.7, {Mouse(SDL_MOUSEBUTTONUP, 270, 695)}},
        // Play, then the level's help screen closed.
        {6.3, {Mouse(SDL_MOUSEBUTTONDOWN, 270, 490)}},
        {6.4, {Mouse(SDL_MOUSEBUTTONUP, 270, 490)}},
        {9.5, {Mouse(SDL_MOUSEBUTTONDOWN, 270, 605)}},
        {9.6, {Mouse(SDL_MOUSEBUTTONUP, 270, 605)}},
    };
    // A blue good dragged from the right shelf to the left one, which then holds three.
    plan.push_back({10.5, {Mouse(SDL_MOUSEBUTTONDOWN, 438, 583)}});
    for (int i = 1; i <= 12; ++i)
        plan.push_back({10.5 + i * 0.03, {Mouse(SDL_MOUSEMOTION, 438 - i * 18, 583)}});
    plan.push_back({10.9, {Mouse(SDL_MOUSEBUTTONUP, 222, 583)}});
    // The back key, held for a moment.
    plan.push_back({12.5, {Key(SDL_KEYDOWN, SDLK_ESCAPE)}});
    plan.push_back({12.6, {Key(SDL_KEYUP, SDLK_ESCAPE)}});
    // The window loses focus and gets it back.
    plan.push_back({13.0, {Window(SDL_WINDOWEVENT_FOCUS_LOST)}});
    plan.push_back({13.4, {Window(SDL_WINDOWEVENT_FOCUS_GAINED)}});
    return plan;
}

// The game in a window (SDL's dummy video driver, so no display is needed), fed the session
// as SDL events through the window's own event pump, and recorded; then the recording replayed
// by the game binary headless. The replay ends in the same saved progress and draws the same
// last frame, pixel for pixel.
TEST(RecordReplay, AWindowSessionReplaysHeadlessToTheSamePrefsAndLastFrame) {
    test::TempDir dir;
    const std::string script = dir.File("session.txt");
    const std::string playedShot = dir.File("played.png"), replayedShot = dir.File("replayed.png");
    std::filesystem::create_directories(dir.File("played"));
    nlohmann::json playedPrefs;
    int64_t playedSteps = 0;
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto fonts = SdlPresenter::DefaultFonts(Paths::FindAssets());
        auto window = SdlWindow::Open(kWindowWidth, kWindowHeight, "Jamboree", fonts);
        ASSERT_TRUE(window);
        EngineConfig config;
        config.seed = 77;
        config.dataDir = dir.File("played");
        config.headless = false;
        config.offline = true;
        Engine engine(config);
        engine.Service<PrefStore>();
        window->Attach(engine);
        std::string why;
        auto recorder = InputRecorder::Open(script, CaptureSessionStart(engine, ""), &why);
        ASSERT_TRUE(recorder) << why;
        window->SetRecorder(recorder.get());
        shell::RegisterGame(engine);
        engine.scenes().LoadScene(shell::StartScene());

        const std::vector<Planned> plan = Session();
        size_t next = 0;
        int displayFrame = 0;
        double displayClock = 0;
        window->SetFrameTimeSource([&] {
            const float dt = DisplayFrameTime(displayFrame++);
            displayClock += dt;
            // What the player did during this display frame arrives with the next pump.
            for (; next < plan.size() && plan[next].at <= displayClock; ++next)
                for (SDL_Event e : plan[next].events) SDL_PushEvent(&e);
            if (next == plan.size() && displayClock > 14.0) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);  // the player closes the window
            }
            return dt;
        });
        LoopOptions loop;
        loop.recorder = recorder.get();
        loop.screenshot = playedShot;
        FrameLoop frames(engine, *window);
        ASSERT_TRUE(frames.Run(loop));
        playedSteps = frames.stepsRun();
        EXPECT_EQ(next, plan.size());
        engine.Shutdown();
        playedPrefs = engine.Service<PrefStore>().ToJson();
    }
    // The display ran about 14 s; the steps are fewer by what the stalls dropped.
    EXPECT_GT(playedSteps, 12 * 60);
    EXPECT_LT(playedSteps, 14 * 60 + 5);
    // The session got past the first start's notice and into the level.
    EXPECT_EQ(playedPrefs.value("PrivacyPolicy", 0), 1) << playedPrefs.dump();
    EXPECT_EQ(playedPrefs.value("HelpShown0", 0), 1) << playedPrefs.dump();

    const std::string text = test::Slurp(script);
    EXPECT_NE(text.find("press 135 355; release 135 355"), std::string::npos) << text;
    EXPECT_NE(text.find("background"), std::string::npos) << text;
    EXPECT_NE(text.find("keydown escape"), std::string::npos) << text;

    test::RunResult replay =
        test::RunApp(dir, dir.path(),
                     {"--headless", "--script", script, "--data-dir", dir.File("replayed"),
                      "--print-prefs", "--screenshot", replayedShot},
                     true);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(test::LastJsonLine(replay.out), playedPrefs);

    test::Png played = test::LoadPng(playedShot), replayed = test::LoadPng(replayedShot);
    ASSERT_EQ(played.w, kWindowWidth);
    ASSERT_EQ(played.h, kWindowHeight);
    ASSERT_EQ(replayed.w, played.w);
    ASSERT_EQ(replayed.h, played.h);
    size_t differ = 0;
    for (size_t i = 0; i < played.px.size(); ++i) differ += played.px[i] != replayed.px[i];
    EXPECT_EQ(differ, 0u) << "of " << played.px.size() << " pixels";
}

}  // namespace
}  // namespace jam
