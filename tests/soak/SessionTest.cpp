#include <gtest/gtest.h>

#include <string>

#include "harness/AppRun.h"
#include "harness/Harness.h"
#include "soak/Run.h"
#include "soak/Session.h"

namespace jam::test {
namespace {

// A soak session's recording is a replay: played back with nobody pressing, it steps to the
// same saved progress and breaks (or not) in the same step.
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
    soak::SessionOutcome played = soak::PlaySession(live);
    ASSERT_TRUE(played.started) << played.why;
    int actions = 0;
    for (const auto& [kind, n] : played.actions) actions += n;
    EXPECT_GT(actions, 15);

    soak::SessionSetup replay;
    replay.live = false;
    replay.script = Slurp(live.recordTo);
    replay.dataDir = dir.File("replay");
    soak::SessionOutcome replayed = soak::PlaySession(replay);
    ASSERT_TRUE(replayed.started) << replayed.why;
    EXPECT_EQ(replayed.steps, played.steps);
    EXPECT_EQ(replayed.levelsWon, played.levelsWon);
    EXPECT_EQ(replayed.prefs, played.prefs);
    ASSERT_EQ(replayed.broke.has_value(), played.broke.has_value());
    if (played.broke) {
        EXPECT_EQ(replayed.broke->check, played.broke->check);
        EXPECT_EQ(replayed.broke->step, played.broke->step);
    }
}

}  // namespace
}  // namespace jam::test
