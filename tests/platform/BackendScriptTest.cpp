#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "harness/AppRun.h"
#include "harness/Harness.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/InputRecorder.h"
#include "platform/backend/InputScript.h"
#include "platform/backend/ScriptPlayer.h"
#include "platform/core/Object.h"
#include "platform/device/AppEvents.h"
#include "platform/device/WallClock.h"

namespace jam {
namespace {

using Kind = ScriptStep::Kind;

// The script text also shows what the parser tolerates: blanks around a command, a carriage return
// before the newline, a command in capitals, and a last line without a newline.
TEST(BackendScriptParse, EveryCommandParsesAndCommentsAndBlanksAreSkipped) {
    LogCapture log;
    auto s = InputScript::Parse(
        "# a session\n"
        "\n"
        "   \t\n"
        "wait 0.5\r\n"
        "tap 540 960\n"
        "  press 10.5 20  \n"
        "move 30 40\n"
        "RELEASE 50 60\n"
        "drag 0 0 1080 1920 0.25\n"
        "key escape\n"
        "key R\n"
        "key 7\n"
        "screenshot shots/first try.png\n"
        "wait 0");
    // Stops the test on a wrong count, because the loop below uses the step number as an index
    // into a table of 11 entries.
    ASSERT_EQ(s.steps.size(), 11u);
    EXPECT_TRUE(log.entries().empty()) << log.Joined();

    struct Want {
        Kind kind;
        int line;
    } want[] = {{Kind::Wait, 4},    {Kind::Tap, 5},         {Kind::Press, 6}, {Kind::Move, 7},
                {Kind::Release, 8}, {Kind::Drag, 9},        {Kind::Key, 10},  {Kind::Key, 11},
                {Kind::Key, 12},    {Kind::Screenshot, 13}, {Kind::Wait, 14}};
    for (size_t i = 0; i < s.steps.size(); ++i) {
        EXPECT_EQ(s.steps[i].kind, want[i].kind) << i;
        EXPECT_EQ(s.steps[i].line, want[i].line) << i;
    }
    EXPECT_DOUBLE_EQ(s.steps[0].seconds, 0.5);
    EXPECT_EQ(s.steps[1].at, Vec2(540, 960));
    EXPECT_EQ(s.steps[2].at, Vec2(10.5f, 20));
    EXPECT_EQ(s.steps[5].at, Vec2(0, 0));
    EXPECT_EQ(s.steps[5].to, Vec2(1080, 1920));
    EXPECT_DOUBLE_EQ(s.steps[5].seconds, 0.25);
    EXPECT_EQ(s.steps[6].key, Key::Escape);
    EXPECT_EQ(s.steps[7].key, Key::R);
    EXPECT_EQ(s.steps[8].key, Key::Num7);
    // A screenshot takes the rest of its line as the name, so the blank inside it survives.
    EXPECT_EQ(s.steps[9].file, "shots/first try.png");
}

TEST(BackendScriptParse, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    struct Case {
        std::string line;
        std::string why;
    } cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"tap 1", "'tap' takes 2 arguments, got 1"},
        {"wait", "'wait' takes 1 or 2 arguments, got 0"},
        {"drag 1 2 3 4", "'drag' takes 5 arguments, got 4"},
        {"tap x 2", "'x' is not a number"},
        {"tap 1,5 2", "'1,5' is not a number"},
        {"wait nan", "'nan' is not a number"},
        {"wait inf", "'inf' is not a number"},
        {"wait -1", "a duration cannot be negative"},
        {"drag 0 0 10 10 -0.5", "a duration cannot be negative"},
        {"tap 1e30 5", "a coordinate is out of range"},
        {"key hyper", "unknown key 'hyper'"},
        {"wait 3 seconds", "'seconds' is not a unit of wait (frames)"},
        {"wait 1.5 frames", "'1.5' is not a count of frames"},
        {"wait -2 frames", "'-2' is not a count of frames"},
        {"press 1 2 10", "a finger is a whole number from 0 to 9"},
        {"release 1 2 0.5", "a finger is a whole number from 0 to 9"},
        {"background now", "'background' takes 0 arguments, got 1"},
        {"keydown hyper", "unknown key 'hyper'"},
        {"screen 0 960", "a screen is 1 to 16384 pixels each way"},
        {"screen 1080 2400 130", "'screen' takes 2 or 4 arguments, got 3"},
        {"screen 1080 2400 -1 94", "the insets of a screen are whole pixels that leave some of it"},
        {"screen 1080 2400 1200 1200",
         "the insets of a screen are whole pixels that leave some of it"},
        {"press 1 2; tap 3 4",
         "only press, move, release, keydown, keyup, background, "
         "foreground and screen can share a line"},
        {"press 1 2; jump", "unknown command 'jump'"},
        {"press 1 2;", "an empty command"},
        {"seed 5", "'seed' belongs before the first step"},
        {"pref int Lives 5", "'pref' belongs before the first step"},
        {"screenshot", "screenshot needs a file name"},
        {std::string("screenshot a\0b.png", 18), "contains a NUL character"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        // The bad line sits between two good ones, as line 2.
        auto s = InputScript::Parse("wait 1\n" + c.line + "\ntap 1 2\n");
        ASSERT_EQ(s.steps.size(), 2u);
        EXPECT_EQ(s.steps[0].kind, Kind::Wait);
        EXPECT_EQ(s.steps[1].kind, Kind::Tap);
        EXPECT_EQ(s.steps[1].line, 3);
        EXPECT_TRUE(log.HasLine("script line 2: " + c.why + "; line skipped")) << log.Joined();
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

class BackendScriptPlayer : public test::EngineTest {
protected:
    // Runs one frame as the app does: the script pushes input, then the engine steps.
    std::vector<std::string> Frame(ScriptPlayer& p) {
        // The screen is half of the 1080 x 1920 reference size, so script positions arrive halved.
        // The result lists the screenshots that fell due in this frame.
        auto shots = p.Advance(GetInput(), engine().unscaledTime(), 540, 960);
        Step();
        return shots;
    }
};

TEST_F(BackendScriptPlayer, StepsReachInputAtTheirFramesScaledToTheScreen) {
    ScriptPlayer p(
        InputScript::Parse("tap 540 960\n"
                           "wait 0.5\n"
                           "screenshot a.png\n"
                           "drag 0 0 1080 1920 0.1\n"
                           "key escape\n"));
    Input& in = GetInput();

    Frame(p);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vec2(270, 480));  // reference pixels on a half-size screen
    Frame(p);
    EXPECT_TRUE(in.GetMouseButtonUp(0));

    // The wait starts on frame 3 and lasts 30 frames of 1/60 s; the screenshot is due right after.
    int frame = 2, shotFrame = 0;
    while (shotFrame == 0 && frame < 100) {
        ++frame;
        if (!Frame(p).empty()) shotFrame = frame;
    }
    EXPECT_EQ(shotFrame, 33);
    // The screenshot shows the frame as it was when its line was reached: the drag after it
    // presses in the next frame, at its start point.
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    Frame(p);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vec2(0, 0));

    float lastX = 0;
    int moves = 0;
    while (!in.GetMouseButtonUp(0) && moves < 20) {
        Frame(p);
        EXPECT_GT(in.mousePosition().x, lastX);
        lastX = in.mousePosition().x;
        ++moves;
    }
    EXPECT_EQ(moves, 6);  // 0.1 s at 60 frames a second, the last one releasing
    EXPECT_EQ(in.mousePosition(), Vec2(540, 960));

    Frame(p);
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    EXPECT_FALSE(p.finished());
    Frame(p);
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));
    EXPECT_TRUE(p.finished());
}

TEST(BackendScriptParse, StartLinesSayHowARecordedSessionBegan) {
    LogCapture log;
    auto s = InputScript::Parse(
        "seed 18446744073709551615\n"
        "clock 2026-02-28T23:59:30Z\n"
        "screen 777 1333 40 0\n"
        "scene Gameplay\n"
        "pref int CurrentLevel -7\n"
        "pref float Volume 0.1\n"
        "pref string Name a\\x20b\\x3bc\\\\\n"
        "pref string Empty \"\"\n"
        "wait 2 frames\n"
        "press 1 2 3; move 4 5 3; keydown back; background\n"
        "release 6 7 3\n"
        "screen 100 200\n");
    EXPECT_TRUE(log.entries().empty()) << log.Joined();
    const ScriptStart& st = s.start;
    EXPECT_EQ(st.seed, 18446744073709551615ull);
    EXPECT_EQ(st.clock, ParseUtcTime("2026-02-28T23:59:30Z"));
    EXPECT_EQ(st.width, 777);
    EXPECT_EQ(st.height, 1333);
    EXPECT_EQ(st.insets, (ScreenInsets{40, 0}));
    EXPECT_EQ(st.scene, "Gameplay");
    ASSERT_TRUE(st.hasPrefs);
    ASSERT_EQ(st.prefs.size(), 4u);
    EXPECT_EQ(std::get<int>(st.prefs[0].second), -7);
    EXPECT_EQ(std::get<float>(st.prefs[1].second), 0.1f);
    EXPECT_EQ(std::get<std::string>(st.prefs[2].second), "a b;c\\");
    EXPECT_EQ(std::get<std::string>(st.prefs[3].second), "");

    ASSERT_EQ(s.steps.size(), 7u);
    EXPECT_EQ(s.steps[0].kind, Kind::WaitFrames);
    EXPECT_EQ(s.steps[0].frames, 2);
    EXPECT_EQ(s.steps[1].kind, Kind::Press);
    EXPECT_EQ(s.steps[1].finger, 3);
    EXPECT_FALSE(s.steps[1].sameFrame);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_TRUE(s.steps[i].sameFrame) << i;
        EXPECT_EQ(s.steps[i].line, 10) << i;
    }
    EXPECT_EQ(s.steps[3].key, Key::Escape);
    EXPECT_EQ(s.steps[4].kind, Kind::Background);
    EXPECT_FALSE(s.steps[5].sameFrame);
    // A screen line after the first step is a resize at that frame, not the start size.
    EXPECT_EQ(s.steps[6].kind, Kind::Screen);
    EXPECT_EQ(s.steps[6].width, 100);
    EXPECT_FALSE(s.steps[6].insets);  // the backend's own for that shape

    // A resize joined with the first frame's input is a step of that frame.
    auto joined = InputScript::Parse("screen 600 900; press 1 2\n");
    EXPECT_EQ(joined.start.width, 0);
    ASSERT_EQ(joined.steps.size(), 2u);
    EXPECT_EQ(joined.steps[0].kind, Kind::Screen);
    EXPECT_TRUE(joined.steps[1].sameFrame);

    struct Case {
        std::string line, why;
    } bad[] = {
        {"seed -1", "'-1' is not a seed"},
        {"clock 2026-02-30T00:00:00Z",
         "'2026-02-30T00:00:00Z' is not a time like "
         "2026-01-31T12:00:00Z"},
        {"pref int Lives many", "'many' is not an int"},
        {"pref bool Sound 1", "unknown pref type 'bool'"},
        {"pref string Name a\\q", "'a\\q' is not an escaped string"},
        {"pref int \"\" 1", "'\"\"' is not a pref key"},
    };
    for (auto& c : bad) {
        SCOPED_TRACE(c.line);
        LogCapture badLog;
        auto b = InputScript::Parse(c.line + "\n");
        EXPECT_TRUE(badLog.HasLine("script line 1: " + c.why + "; line skipped"))
            << badLog.Joined();
        EXPECT_FALSE(b.start.hasPrefs);
    }
}

// Hears every pointer event of an object that takes every press.
struct ReplayedPointerLog : Component {
    // Kept in order of arrival, so that the list can be compared entry by entry with what was
    // played.
    std::vector<PointerEvent> events;
    void OnPointerDown(const PointerEvent& e) override { events.push_back(e); }
    void OnPointerDrag(const PointerEvent& e) override { events.push_back(e); }
    void OnPointerUp(const PointerEvent& e) override { events.push_back(e); }
};

// What the window feeds the engine, written by the recorder and played back: every event lands
// in the same frame, at the same pixel to the last bit (on a screen whose size does not divide
// 1080 x 1920 too); keys and focus changes too, and the script ends on the frame the session
// ended.
TEST_F(BackendScriptPlayer, ARecordingPlaysBackEveryEventAtItsFrameAndPixel) {
    constexpr int W = 777, H = 1333;
    struct Event {
        int64_t frame;
        PointerEvent::Type type;
        int finger;
        Vec2 at;
    };
    const std::vector<Event> played = {
        {3, PointerEvent::Type::Down, 0, {1.f, 1332.f}},
        {3, PointerEvent::Type::Drag, 0, {13.37f, 700.25f}},
        {4, PointerEvent::Type::Drag, 0, {776.f, 0.f}},
        {9, PointerEvent::Type::Up, 0, {333.3f, 444.4f}},
        {9, PointerEvent::Type::Down, 4, {0.1f, 0.2f}},
        {10, PointerEvent::Type::Up, 4, {123.f, 456.f}},
    };
    const int64_t total = 14;
    ScriptStart start;
    start.seed = 9;
    start.width = W;
    start.height = H;
    start.hasPrefs = true;
    start.prefs = {{"Name", std::string("two words; and a # sign")}, {"Volume", 0.3f}};
    const std::string file = dir_.File("session.txt");
    {
        std::string why;
        auto rec = InputRecorder::Open(file, start, &why);
        ASSERT_TRUE(rec) << why;
        rec->Screen(W, H);
        size_t next = 0;
        for (int64_t frame = 0; frame < total; ++frame) {
            for (; next < played.size() && played[next].frame == frame; ++next)
                rec->Pointer(played[next].type, played[next].finger, played[next].at);
            if (frame == 6) rec->KeyChange(Key::Escape, true);
            if (frame == 7) rec->KeyChange(Key::Escape, false);
            if (frame == 11) rec->Focus(false);
            // A tall window without a notch names its insets (a headless replay would give that
            // shape a notch); back to the typical ones, the line leaves them out again.
            if (frame == 12) rec->Screen(W, 2 * W, ScreenInsets{});
            if (frame == 13) rec->Screen(W, 2 * W, TypicalInsets(W, 2 * W));
            rec->BeginStep(frame);
            if (frame == 10) {
                // Already on the disk as the step runs: a game killed now leaves these lines.
                LogCapture quiet;
                auto sofar = InputScript::Parse(test::Slurp(file));
                ASSERT_FALSE(sofar.steps.empty());
                EXPECT_EQ(sofar.steps.back().kind, Kind::Release);
                EXPECT_EQ(sofar.steps.back().finger, 4);
                EXPECT_TRUE(quiet.entries().empty()) << quiet.Joined();
            }
        }
        rec->Pointer(PointerEvent::Type::Down, 0, {5, 5});  // never stepped: not kept
        rec->Finish(total);
    }
    LogCapture log;
    InputScript script = InputScript::Parse(test::Slurp(file));
    EXPECT_TRUE(log.entries().empty()) << log.Joined();
    EXPECT_EQ(script.start.seed, 9u);
    EXPECT_EQ(script.start.width, W);
    ASSERT_EQ(script.start.prefs.size(), 2u);
    EXPECT_EQ(std::get<std::string>(script.start.prefs[0].second), "two words; and a # sign");
    EXPECT_EQ(std::get<float>(script.start.prefs[1].second), 0.3f);

    Object* catcher = Object::Create("catcher");
    auto* heard = catcher->AddComponent<ReplayedPointerLog>();
    GetInput().PushRoute(
        InputLayer::Overlay, [catcher](Vec2) { return catcher; }, true);
    AppEvents& app = engine().Service<AppEvents>();
    ScriptPlayer p(std::move(script));
    std::vector<int64_t> eventFrames;
    int64_t escapeDown = -1, escapeUp = -1, background = -1, frames = 0;
    std::vector<std::pair<int64_t, std::optional<ScreenInsets>>> resizes;
    while (!p.finished() && frames < 100) {
        p.Advance(GetInput(), engine().unscaledTime(), W, H, &app);
        if (auto r = p.TakeScreenRequest()) resizes.emplace_back(frames, r->insets);
        Step();
        while (eventFrames.size() < heard->events.size()) eventFrames.push_back(frames);
        if (GetInput().GetKeyDown(Key::Escape)) escapeDown = frames;
        if (GetInput().GetKeyUp(Key::Escape)) escapeUp = frames;
        if (background < 0 && !app.inForeground()) background = frames;
        ++frames;
    }
    EXPECT_EQ(frames, total);
    ASSERT_EQ(heard->events.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(eventFrames[i], played[i].frame);
        EXPECT_EQ(heard->events[i].type, played[i].type);
        EXPECT_EQ(heard->events[i].finger, played[i].finger);
        EXPECT_EQ(heard->events[i].position.x, played[i].at.x);
        EXPECT_EQ(heard->events[i].position.y, played[i].at.y);
    }
    EXPECT_EQ(escapeDown, 6);
    EXPECT_EQ(escapeUp, 7);
    EXPECT_EQ(background, 11);
    ASSERT_EQ(resizes.size(), 2u);
    EXPECT_EQ(resizes[0], std::make_pair(int64_t{12}, std::optional<ScreenInsets>(ScreenInsets{})));
    EXPECT_EQ(resizes[1], std::make_pair(int64_t{13}, std::optional<ScreenInsets>()));
}

// A backend that shows frames at the given display times and feeds a key on one of them.
class FakeWindow : public Backend {
public:
    FakeWindow(std::vector<float> frameTimes, size_t keyOnFrame)
        : times_(std::move(frameTimes)), keyOn_(keyOnFrame) {}
    bool headless() const override { return false; }
    void Attach(Engine&) override {}
    // Before a frame's time is asked for, shown_ is the zero-based index of that frame, so the key
    // arrives ahead of its steps. Returning false once the times are used up ends the loop and
    // keeps NextFrameTime from reading past the end.
    bool PumpEvents(Engine& engine) override {
        if (shown_ == keyOn_) engine.Service<Input>().PushKey(Key::Space, true);
        return shown_ < times_.size();
    }
    // Counts the frame as shown while returning its time, so during the steps that follow, shown()
    // - 1 is the index of the current display frame.
    float NextFrameTime(Engine&) override { return times_[shown_++]; }
    bool SaveScreenshot(const DrawList&, const std::string&) override { return true; }
    size_t shown() const { return shown_; }

private:
    std::vector<float> times_;
    size_t keyOn_, shown_ = 0;
};

struct StepLog : Component {
    const FakeWindow* window = nullptr;
    std::vector<float> dts;
    std::vector<int> stepsInFrame;  // per display frame
    // Index of the step that saw the key go down, or -1 if none did. It is taken before that
    // step's own entry is added to dts, so the first step is 0.
    int64_t spaceAt = -1;
    void Update() override {
        if (GetInput().GetKeyDown(Key::Space)) spaceAt = static_cast<int64_t>(dts.size());
        dts.push_back(Time::unscaledDeltaTime());
        // Without a window there is no display frame to count the step against, as in the warm-up
        // step before the loop.
        if (!window) return;
        // Growing to the number of shown frames fills in zeros for those that ran no step. At 144
        // Hz the first step comes in the third frame, which gives 0, 0, 1.
        stepsInFrame.resize(window->shown());
        ++stepsInFrame[window->shown() - 1];
    }
};

// Even entries come early and odd ones late by the same amount, so each pair sums to two intervals
// and an even count keeps the total time.
std::vector<float> Jittered(size_t n, float interval, float jitter) {
    std::vector<float> t(n);
    for (size_t i = 0; i < n; ++i) t[i] = interval + (i % 2 ? jitter : -jitter);
    return t;
}

// At 144 Hz a display frame is worth 60/144, or about 0.417, of a step. The sums 0.417, 0.833 and
// 1.25 give the first step in the third frame, and the 0.25 left over brings the next one two
// frames later. The key on frame 100 follows 100 x 0.417 = 41.7 steps' worth of time, so 41 steps
// have run and the step with index 41 sees it.
TEST_F(BackendScriptPlayer, AWindowStepsInFixedStepsWhateverItsDisplayDoes) {
    struct Case {
        const char* display;
        std::vector<float> times;
        size_t keyOn;
        int64_t steps, spaceAt;
        std::vector<int> firstFrames;  // steps run by the first display frames
    } cases[] = {
        // Two seconds at 144 Hz: 120 steps; most display frames run none.
        {"144 Hz", std::vector<float>(288, 1 / 144.f), 100, 120, 41, {0, 0, 1, 0, 1, 0, 0, 1}},
        // Two seconds at exactly the game's pace: one step per display frame.
        {"60 Hz", std::vector<float>(120, 1 / 60.f), 10, 120, 10, {1, 1, 1, 1}},
        // 60 Hz whose frames come a little early or late: still one step a frame.
        {"jittery 60 Hz", Jittered(120, 1 / 60.f, 0.0004f), 10, 120, 10, {1, 1, 1, 1}},
        // 30 Hz: two steps per display frame; the input reaches the first of them.
        {"30 Hz", std::vector<float>(30, 1 / 30.f), 5, 60, 10, {2, 2, 2}},
        // A one-second stall catches up five steps and drops the rest.
        {"stall", {1 / 60.f, 1.f, 1 / 60.f}, 1, 7, 1, {1, 5, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.display);
        Restart();
        Object* o = Object::Create("log");
        auto* steps = o->AddComponent<StepLog>();
        Step();  // Start runs; this step is not the loop's
        // Drops the warm-up entry, so that index 0 is the first step the loop runs and spaceAt
        // counts from there.
        steps->dts.clear();
        FakeWindow window(c.times, c.keyOn);
        steps->window = &window;
        LoopOptions loop;
        FrameLoop frames(engine(), window);
        frames.Run(loop);
        EXPECT_EQ(frames.stepsRun(), c.steps);
        ASSERT_EQ(static_cast<int64_t>(steps->dts.size()), c.steps);
        // The game must see the constant step itself and not the measured display time, hence
        // exact equality.
        for (float dt : steps->dts) EXPECT_EQ(dt, FrameLoop::kStep);
        EXPECT_EQ(steps->spaceAt, c.spaceAt);
        // The list ends at the last frame that ran a step and could be shorter than the expected
        // prefix. Padding it with zeros keeps the iterator range below inside the vector, and the
        // maximum avoids cutting off a longer list.
        steps->stepsInFrame.resize(std::max(steps->stepsInFrame.size(), c.firstFrames.size()));
        EXPECT_EQ(std::vector<int>(steps->stepsInFrame.begin(),
                                   steps->stepsInFrame.begin() + c.firstFrames.size()),
                  c.firstFrames);
    }
}

}  // namespace
}  // namespace jam
