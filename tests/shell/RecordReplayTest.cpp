#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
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
#include "platform/ui/RectTransform.h"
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

// What the player does, each a moment after the one before (on the display's clock). Several
// events in one entry arrive in one display frame. With a `button`, the player waits until the
// control of that name shows, and the mouse events go to its centre.
struct Planned {
    double after;
    std::vector<SDL_Event> events;
    std::string button = {};
};

// Aims the events at the button; false while it is not on the screen.
bool AimAt(const std::string& button, std::vector<SDL_Event>& events) {
    Object* o = Object::Find(button);
    auto* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    // The dummy window has as many pixels as points.
    const Vec2 c = rect->ScreenCenter();
    for (SDL_Event& e : events) {
        e.button.x = static_cast<int>(std::lround(c.x));
        e.button.y = static_cast<int>(std::lround(c.y));
    }
    return true;
}

std::vector<Planned> Session() {
    const SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), up = Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    std::vector<Planned> plan = {
        // The first start's privacy notice: a click whose press and release fall in one frame.
        {0.5, {down, up}, "AcceptPrivacy"},
        // The first daily reward, claimed with a slower click, and its dialogue closed.
        {0.6, {down}, "ClaimDailyReward"},
        {0.1, {up}, "ClaimDailyReward"},
        {0.6, {down, up}, "CloseDailyReward"},
        // Play, then the level's help screen closed.
        {0.8, {down}, "Play"},
        {0.1, {up}, "Play"},
        {0.5, {down}, "GotIt"},
        {0.1, {up}, "GotIt"},
    };
    // A blue good dragged from the right shelf to the left one, which then holds three.
    plan.push_back({0.8, {Mouse(SDL_MOUSEBUTTONDOWN, 438, 583)}});
    for (int i = 1; i <= 12; ++i)
        plan.push_back({0.03, {Mouse(SDL_MOUSEMOTION, 438 - i * 18, 583)}});
    plan.push_back({0.04, {Mouse(SDL_MOUSEBUTTONUP, 222, 583)}});
    // The back key, held for a moment.
    plan.push_back({1.5, {Key(SDL_KEYDOWN, SDLK_ESCAPE)}});
    plan.push_back({0.1, {Key(SDL_KEYUP, SDLK_ESCAPE)}});
    // The window loses focus and gets it back.
    plan.push_back({0.4, {Window(SDL_WINDOWEVENT_FOCUS_LOST)}});
    plan.push_back({0.4, {Window(SDL_WINDOWEVENT_FOCUS_GAINED)}});
    // The player closes the window a moment later.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    plan.push_back({0.6, {quit}});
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
    int displayFrames = 0;
    double displaySeconds = 0;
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
        double displayClock = 0, lastDone = 0;
        window->SetFrameTimeSource([&] {
            const float dt = DisplayFrameTime(displayFrame++);
            displayClock += dt;
            // What the player did during this display frame arrives with the next pump.
            while (next < plan.size() && displayClock >= lastDone + plan[next].after) {
                std::vector<SDL_Event> events = plan[next].events;
                if (!plan[next].button.empty() && !AimAt(plan[next].button, events)) {
                    if (displayClock > lastDone + 10) {
                        ADD_FAILURE() << "'" << plan[next].button << "' never showed";
                        next = plan.size();
                    }
                    break;
                }
                for (SDL_Event& e : events) SDL_PushEvent(&e);
                lastDone = displayClock;
                ++next;
            }
            return dt;
        });
        LoopOptions loop;
        loop.recorder = recorder.get();
        loop.screenshot = playedShot;
        FrameLoop frames(engine, *window);
        ASSERT_TRUE(frames.Run(loop));
        playedSteps = frames.stepsRun();
        displayFrames = displayFrame;
        displaySeconds = displayClock;
        EXPECT_EQ(next, plan.size());
        engine.Shutdown();
        playedPrefs = engine.Service<PrefStore>().ToJson();
    }
    // Sixty steps for every second the display showed, less what each stall dropped beyond the
    // steps it caught up.
    const int stalls = displayFrames / 300;
    const double stepped = displaySeconds - stalls * (0.2 - FrameLoop::kMaxStepsPerFrame / 60.0);
    EXPECT_NEAR(static_cast<double>(playedSteps), stepped * 60, 2.0) << stalls << " stalls";
    // The session got past the first start's notice, claimed the day's coins and reached the
    // level.
    EXPECT_EQ(playedPrefs.value("PrivacyPolicy", 0), 1) << playedPrefs.dump();
    EXPECT_GT(playedPrefs.value("TotalCoins", 0), 0) << playedPrefs.dump();
    EXPECT_EQ(playedPrefs.value("HelpShown0", 0), 1) << playedPrefs.dump();

    const std::string text = test::Slurp(script);
    // The quick click is one frame's line: a press and a release at the same place.
    bool quickClick = false;
    for (const std::string& line : test::Lines(text)) {
        const size_t join = line.find("; release ");
        if (line.rfind("press ", 0) == 0 && join != std::string::npos)
            quickClick = quickClick || line.substr(6, join - 6) == line.substr(join + 10);
    }
    EXPECT_TRUE(quickClick) << text;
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
