/*
 * Turns a clock reading into UTC seconds and converts between those seconds, calendar dates and
 * text, without using the C library's time zone or locale functions. Now() adds the shift to a
 * base that is either the system clock or a set instant moved on by the engine's unscaled time.
 * FormatUtcTime and ParseUtcTime are inverses for years 0000 to 9999 and share the day-count
 * helpers, while ParseClockOffset reads a typed shift into seconds.
 */
#include "platform/device/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace jam {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (exact for every int year in
// range; no time zone or locale is involved).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Division truncates toward zero, so negative years are
    // moved down first: year -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here, and (153 * month + 2) / 5 is the number of days before it: 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 1970-01-01 itself, era 4 gives
    // 584388 and doe is 135080, which add up to 719468 and so return 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. The last term keeps the final day of an era
    // in year 399: for 146096 the sum is 145999, where 146000 would give year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 of the March-based year are January and February, which is why the returned
    // year gains one for them.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Digits at [pos, pos + n) as a number, or -1 if any is not a digit.
int64_t Digits(std::string_view s, size_t pos, size_t n) {
    int64_t v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// Rounds down where / rounds toward zero: -1 over 86400 gives -1, so the second before 1970 falls
// on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kMinSeconds = -62167219200;  // 0000-01-01T00:00:00Z
constexpr int64_t kMaxSeconds = 253402300799;  // 9999-12-31T23:59:59Z
constexpr int64_t kMaxOffset = 100LL * 366 * kSecondsPerDay;

}  // namespace

WallClock& WallClock::Self() {
    if (Engine* e = Engine::CurrentOrNull()) return e->Service<WallClock>();
    static WallClock outsideAnyEngine;  // tools that run no engine read the system clock
    return outsideAnyEngine;
}

int64_t WallClock::BaseMillis() const {
    if (setMillis_) {
        double ran = 0;
        // Without an engine nothing is added, and a set clock stands still.
        if (Engine* e = Engine::CurrentOrNull()) ran = e->unscaledTime() - setAtUnscaled_;
        // Rounded to the millisecond: sixty fixed steps of 1/60 s are one second, not 0.999.
        return *setMillis_ + std::llround(ran * 1000.0);
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::Now() {
    const WallClock& c = Self();
    // The base is floored to whole seconds before the shift is added, so the shift never changes
    // the rounding.
    return FloorDiv(c.BaseMillis(), 1000) + c.offsetSeconds_;
}

void WallClock::Set(int64_t utcSeconds) {
    WallClock& c = Self();
    c.setMillis_ = utcSeconds * 1000;
    // An earlier shift is dropped, so that Now() reads exactly utcSeconds right after this call.
    c.offsetSeconds_ = 0;
    Engine* e = Engine::CurrentOrNull();
    c.setAtUnscaled_ = e ? e->unscaledTime() : 0;
}

void WallClock::Advance(int64_t seconds) {
    Self().offsetSeconds_ += seconds;
}

void WallClock::UseSystemClock() {
    WallClock& c = Self();
    c.setMillis_.reset();
    c.offsetSeconds_ = 0;
}

void WallClock::SetOffset(int64_t seconds) {
    // Replaces the shift, where Advance adds to the same field; Offset() therefore includes
    // earlier Advance calls.
    Self().offsetSeconds_ = seconds;
}

int64_t WallClock::Offset() {
    return Self().offsetSeconds_;
}

std::string FormatUtcTime(int64_t utcSeconds) {
    // Clamping keeps the year at four digits, so the text is always 20 characters long and
    // ParseUtcTime accepts it.
    if (utcSeconds < kMinSeconds) utcSeconds = kMinSeconds;
    if (utcSeconds > kMaxSeconds) utcSeconds = kMaxSeconds;
    const int64_t days = FloorDiv(utcSeconds, kSecondsPerDay);
    const int64_t secs = utcSeconds - days * kSecondsPerDay;
    const Civil c = CivilFromDays(days);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(c.year),
                  c.month, c.day, static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60));
    return buf;
}

std::optional<int64_t> ParseUtcTime(std::string_view s) {
    // The length is tested first, which keeps the fixed indexes here and in the Digits calls
    // within the text.
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':' || s[19] != 'Z')
        return std::nullopt;
    const int64_t y = Digits(s, 0, 4), mo = Digits(s, 5, 2), d = Digits(s, 8, 2);
    const int64_t h = Digits(s, 11, 2), mi = Digits(s, 14, 2), se = Digits(s, 17, 2);
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 ||
        se > 59)
        return std::nullopt;
    // The month must already be known to be 1 to 12, because DaysInMonth uses it as an index. This
    // refuses 2023-02-29 and accepts 2024-02-29.
    if (d > DaysInMonth(y, static_cast<unsigned>(mo))) return std::nullopt;
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kSecondsPerDay +
           h * 3600 + mi * 60 + se;
}

std::optional<int64_t> ParseClockOffset(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int64_t sign = 1;
    if (s.front() == '+' || s.front() == '-') {
        sign = s.front() == '-' ? -1 : 1;
        s.remove_prefix(1);
    }
    int64_t unit = 1;
    if (!s.empty()) {
        const char u = s.back();
        // An unknown last letter is not removed, so Digits refuses it: "5x" gives nullopt. "-2h"
        // becomes sign -1, unit 3600 and digits "2", which is -7200.
        unit = u == 'm' ? 60 : u == 'h' ? 3600 : u == 'd' ? kSecondsPerDay : 1;
        if (u == 's' || u == 'm' || u == 'h' || u == 'd') s.remove_suffix(1);
    }
    // Twelve digits times 86400 is below 8.7e16, so the product tested next cannot overflow. A
    // lone "+" or "h" ends here as empty.
    if (s.empty() || s.size() > 12) return std::nullopt;
    const int64_t n = Digits(s, 0, s.size());
    if (n < 0 || n * unit > kMaxOffset) return std::nullopt;
    return sign * n * unit;
}

}  // namespace jam
