#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace jam {

// The date and time of the world outside the game, in UTC, as whole seconds since
// 1970-01-01T00:00:00Z. Lives refill and daily rewards come back on this clock, so it never
// depends on the device's language or time zone. One per engine; the static helpers reach the
// current engine's clock.
//
// By default it reads the system clock. A tester shifts it (`--clock-offset 31m` makes the
// game believe it is 31 minutes later); a test sets it to a fixed instant, after which it
// advances with the engine's unscaled clock, so stepping the loop one second moves it one
// second.
class WallClock : public EngineService {
public:
    static int64_t Now();

    // From now on the clock reads `utcSeconds`, then moves on with the engine's unscaled time.
    static void Set(int64_t utcSeconds);
    // Jumps the clock by `seconds` (negative: back), whether it is set or follows the system.
    static void Advance(int64_t seconds);
    // Back to the system clock with no shift.
    static void UseSystemClock();
    // The shift added to the system clock (or to the set time).
    static void SetOffset(int64_t seconds);
    static int64_t Offset();

private:
    static WallClock& Self();
    int64_t BaseMillis() const;

    int64_t offsetSeconds_ = 0;
    std::optional<int64_t> setMillis_;  // the set instant
    double setAtUnscaled_ = 0;          // engine unscaled time when it was set
};

// The one text form of stored dates: "YYYY-MM-DDTHH:MM:SSZ" (UTC, 20 characters).
std::string FormatUtcTime(int64_t utcSeconds);
// Strict: exactly that form, a real calendar date (leap years included), hours 00..23,
// minutes and seconds 00..59, years 0000..9999. Anything else is nullopt.
std::optional<int64_t> ParseUtcTime(std::string_view text);

// A time shift as a tester types it: an optional sign, digits and an optional unit
// ("90", "90s", "31m", "-2h", "+1d"; no unit means seconds). nullopt for anything else or a
// shift beyond 100 years.
std::optional<int64_t> ParseClockOffset(std::string_view text);

}  // namespace jam
