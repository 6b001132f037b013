#include <gtest/gtest.h>

#include <set>
#include <string>

#include "soak/Shorten.h"

namespace jam::test {
namespace {

using soak::FramedScript;

const char* kScript = R"(# recorded
seed 7
clock 2026-12-24T10:00:00Z
screen 1080 2400
pref none
wait 9 frames
press 10 20 1
move 12.5 20 1
wait 3 frames
release 14 20 1; keydown escape
keyup escape
background
wait 20 frames
foreground; press 500 600
release 500 600
wait 4 frames
# end of the session: 43 frames
)";

TEST(SoakShortenTest, ARecordedScriptReadsAsFramesAndWritesBackTheSame) {
    auto s = FramedScript::Read(kScript);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->start.seed.value_or(0), 7u);
    EXPECT_EQ(s->start.height, 2400);
    EXPECT_TRUE(s->start.hasPrefs);
    ASSERT_EQ(s->frames.size(), 7u);
    EXPECT_EQ(s->frames[0].frame, 9);
    EXPECT_EQ(s->frames[2].frame, 14);
    EXPECT_EQ(s->frames[2].events.size(), 2u);  // the release and the key down share a frame
    EXPECT_EQ(s->frames[5].frame, 37);
    EXPECT_EQ(s->length, 43);
    EXPECT_FLOAT_EQ(s->frames[1].events[0].at.x, 12.5f);

    auto again = FramedScript::Read(s->Write("again"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->length, s->length);
    ASSERT_EQ(again->frames.size(), s->frames.size());
    for (size_t i = 0; i < s->frames.size(); ++i) {
        EXPECT_EQ(again->frames[i].frame, s->frames[i].frame);
        EXPECT_EQ(again->frames[i].events.size(), s->frames[i].events.size());
    }
    // Taps and drags are not what a recorder writes: such a script is not shortened.
    EXPECT_FALSE(FramedScript::Read("tap 1 2\n"));
}

TEST(SoakShortenTest, GesturesAreWholePressesKeysAndFocusLosses) {
    auto s = FramedScript::Read(kScript);
    ASSERT_TRUE(s);
    auto g = soak::Gestures(*s);
    // finger 1's press to release, the back key, the focus loss, the mouse's tap
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].events.size(), 3u);
    EXPECT_EQ(g[1].events.size(), 2u);
    EXPECT_EQ(g[2].events.size(), 2u);
    EXPECT_EQ(g[3].events.size(), 2u);
}

// A failure that needs two gestures out of forty keeps exactly those two, and the script ends
// after the step that breaks.
TEST(SoakShortenTest, ShorteningKeepsOnlyTheGesturesTheFailureNeeds) {
    std::string text = "seed 1\npref none\n";
    for (int i = 0; i < 40; ++i)
        text += "press " + std::to_string(i * 10) + " 100 2\nrelease " + std::to_string(i * 10) +
                " 100 2\nwait 5 frames\n";
    text += "wait 100 frames\n";
    auto s = FramedScript::Read(text);
    ASSERT_TRUE(s);
    auto fails = [](const FramedScript& c) -> std::optional<soak::Break> {
        std::set<float> xs;
        for (const auto& f : c.frames)
            for (const auto& e : f.events) xs.insert(e.at.x);
        if (!xs.count(70.f) || !xs.count(230.f)) return std::nullopt;
        return soak::Break{"made-up", "70 and 230 pressed", "", 200, 3.3};
    };
    soak::Shortened r = soak::ShortenScript(*s, {"made-up", "", "", 300, 5}, fails, {});
    EXPECT_EQ(r.eventsBefore, 80u);
    EXPECT_EQ(r.eventsAfter, 4u);
    EXPECT_EQ(r.script.length, 201);
    EXPECT_EQ(r.broke.step, 200);
    EXPECT_LT(r.replays, 60);
    auto written = FramedScript::Read(r.script.Write("short"));
    ASSERT_TRUE(written);
    EXPECT_TRUE(fails(*written));
}

}  // namespace
}  // namespace jam::test
