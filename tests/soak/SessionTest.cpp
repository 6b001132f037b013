#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "harness/AppRun.h"
#include "harness/Harness.h"
#include "soak/Check.h"
#include "soak/Run.h"
#include "soak/Session.h"

namespace jam::test {
namespace {

// A soak session's recording is a replay: played back with nobody pressing, it steps to the
// same saved progress.
TEST(SoakSessionTest, ARecordedSessionReplaysToTheSameEnd) {
    LogCapture quiet;
    TempDir dir;
    soak::SessionSetup live;
    live.start = soak::FirstStart(5);
    live.dataDir = dir.File("live");
    live.seconds = 75;
    live.adversarySeed = 11;
    live.adversaryMeanSeconds = 2;  // busy: every kind of input within the minute
    live.recordTo = dir.File("session.script");
    // What is compared is the game, not how far the checks let it go.
    live.ignore = soak::CheckNames();
    soak::SessionOutcome played = soak::PlaySession(live);
    ASSERT_TRUE(played.started) << played.why;
    int actions = 0;
    for (const auto& [kind, n] : played.actions) actions += n;
    EXPECT_GT(actions, 15);

    soak::SessionSetup replay;
    replay.live = false;
    replay.script = Slurp(live.recordTo);
    replay.dataDir = dir.File("replay");
    replay.ignore = live.ignore;
    soak::SessionOutcome replayed = soak::PlaySession(replay);
    ASSERT_TRUE(replayed.started) << replayed.why;
    EXPECT_EQ(replayed.steps, played.steps);
    EXPECT_EQ(replayed.levelsWon, played.levelsWon);
    EXPECT_EQ(replayed.prefs, played.prefs);
    EXPECT_FALSE(played.broke);
    EXPECT_FALSE(replayed.broke);
}

// The game itself replays it the same way: `jamboree --headless --script` ends with the saved
// progress the soak session ended with.
TEST(SoakSessionTest, TheGameReplaysASoakRecordingToTheSameProgress) {
    if (AppPath().empty()) GTEST_SKIP() << "run under ctest (JAM_TEST_BIN)";
    LogCapture quiet;
    TempDir dir;
    soak::SessionSetup live;
    live.start = soak::FirstStart(9);
    live.dataDir = dir.File("live");
    live.seconds = 60;
    live.adversarySeed = 3;
    live.adversaryMeanSeconds = 2;
    live.recordTo = dir.File("session.script");
    live.ignore = soak::CheckNames();
    soak::SessionOutcome played = soak::PlaySession(live);
    ASSERT_TRUE(played.started) << played.why;

    RunResult r = RunApp(
        dir, dir.path(),
        {"--headless", "--script", live.recordTo, "--data-dir", dir.File("game"), "--print-prefs"},
        true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json prefs = LastJsonLine(r.out);
    ASSERT_TRUE(prefs.is_object()) << r.out;
    EXPECT_EQ(prefs.size(), played.prefs.size());
    for (const auto& [key, value] : played.prefs) {
        ASSERT_TRUE(prefs.contains(key)) << key;
        if (auto* i = std::get_if<int>(&value)) {
            EXPECT_EQ(prefs[key], *i) << key;
        } else if (auto* t = std::get_if<std::string>(&value)) {
            EXPECT_EQ(prefs[key], *t) << key;
        }
    }
}

}  // namespace
}  // namespace jam::test
