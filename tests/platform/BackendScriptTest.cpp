#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/backend/InputScript.h"
#include "platform/backend/ScriptPlayer.h"

namespace jam {
namespace {

using Kind = ScriptStep::Kind;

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
    // The drag pressed in that same frame, at its start point.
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

}  // namespace
}  // namespace jam
