/*
 * Checks the wall clock in its two modes, following the system clock with an offset or set by hand
 * and moved on by engine steps, and the text functions around it. Times are whole seconds since
 * 1970 in UTC. The parsers return an empty optional for text they refuse, which keeps a valid 0
 * apart from a failure.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "harness/Harness.h"
#include "platform/device/WallClock.h"

namespace jam {
namespace {

using test::EngineTest;

class WallClockTest : public EngineTest {};

TEST_F(WallClockTest, FollowsTheSystemClockInUtcAndShiftsByTheOffset) {
    using namespace std::chrono;
    const int64_t sys = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // The two clocks are read at different moments, so the comparison allows 2 seconds.
    EXPECT_NEAR(static_cast<double>(WallClock::Now()), static_cast<double>(sys), 2.0);
    WallClock::SetOffset(31 * 60);
    EXPECT_NEAR(static_cast<double>(WallClock::Now()), static_cast<double>(sys + 31 * 60), 2.0);
}

TEST_F(WallClockTest, SetClockAdvancesWithTheLoopAndJumps) {
    // The optional is dereferenced unchecked, so the literal must be a valid time.
    const int64_t t = *ParseUtcTime("2026-03-01T12:00:00Z");
    WallClock::Set(t);
    EXPECT_EQ(WallClock::Now(), t);
    Step(59);
    EXPECT_EQ(WallClock::Now(), t);  // 59/60 s: still the same second
    Step(1);
    EXPECT_EQ(WallClock::Now(), t + 1);
    StepSeconds(9);
    EXPECT_EQ(WallClock::Now(), t + 10);
    // A negative advance goes back: a day before 1 March is 28 February in 2026, which has no leap
    // day.
    WallClock::Advance(-86400);
    EXPECT_EQ(FormatUtcTime(WallClock::Now()), "2026-02-28T12:00:10Z");
    // Game time scale does not slow the world's clock.
    engine().SetTimeScale(0);
    StepSeconds(1);
    EXPECT_EQ(FormatUtcTime(WallClock::Now()), "2026-02-28T12:00:11Z");
}

TEST(UtcTime, FormatsAndReadsBackTheOneFixedForm) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // 2000 is a leap year because 400 divides it. -1 must round down into the previous day, and
    // the last two rows are the ends of the four-digit years.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {1798097445, "2026-12-24T07:30:45Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
        {-62167219200, "0000-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatUtcTime(c.seconds), c.text);
        // An empty optional equals no number, so a refused text fails here without being
        // dereferenced.
        EXPECT_EQ(ParseUtcTime(c.text), c.seconds) << c.text;
    }
}

TEST(UtcTime, RefusesEveryOtherText) {
    // Besides the shape, the calendar is checked: 1900 has no 29 February, since 100 divides it
    // and 400 does not. Hour 24 and second 60 are refused too.
    for (const char* bad :
         {"", "2026-12-24T07:30:45", "2026-12-24 07:30:45Z", "12/24/2026 7:30:45 AM",
          "2026-13-01T00:00:00Z", "2026-00-10T00:00:00Z", "2026-02-29T00:00:00Z",
          "1900-02-29T00:00:00Z", "2026-04-31T00:00:00Z", "2026-12-24T24:00:00Z",
          "2026-12-24T23:60:00Z", "2026-12-24T23:59:60Z", "2026-12-24T07:30:45Zx",
          "+026-12-24T07:30:45Z", "2026-1a-24T07:30:45Z", "2026-12-24T07:30:45z"})
        EXPECT_EQ(ParseUtcTime(bad), std::nullopt) << bad;
}

TEST(ClockOffset, ReadsWhatATesterTypes) {
    struct Case {
        const char* text;
        std::optional<int64_t> seconds;
    };
    // A bare number counts as seconds. 99999999d is refused although its seconds would fit in 64
    // bits, so there is a limit on range; 36600d is still accepted. Its product exceeds a 32-bit
    // int, hence the LL.
    const Case cases[] = {
        {"90", 90},
        {"90s", 90},
        {"31m", 1860},
        {"-2h", -7200},
        {"+1d", 86400},
        {"0", 0},
        {"", std::nullopt},
        {"m", std::nullopt},
        {"-", std::nullopt},
        {"3x", std::nullopt},
        {"1.5h", std::nullopt},
        {"99999999d", std::nullopt},
        {"36600d", 36600LL * 86400},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseClockOffset(c.text), c.seconds) << c.text;
}

}  // namespace
}  // namespace jam
