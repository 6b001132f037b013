/*
 * Runs each conversion twice, once through the standard library and once through compat, and
 * requires the same outcome. Writing is compared as text over chosen values and then over random
 * bit patterns from a fixed seed, so a failure repeats. Reading is compared by value, error code
 * and stop position over a table of good and malformed texts. The test therefore needs a toolchain
 * whose own library has the floating-point conversions.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "platform/backend/web/StdCompat.h"

// The web build's stand-ins for the floating-point conversions its C++ library lacks
// (backend/web/StdCompat.h) write and read exactly what the standard library's do: the saved
// progress, the input scripts and the settings files go through them.
namespace jam {
namespace {

// The conversion writes no terminating zero, so the string is cut at the returned pointer.
template <class T>
std::string Std(T v, bool fixed) {
    char buf[512];
    auto r = fixed ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::string Ours(T v, bool fixed) {
    char buf[512];
    auto r = compat::ToChars(buf, buf + sizeof buf, v, fixed);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

TEST(StdCompat, WritesTheShortestTextThatReadsBackAsTheLibraryDoes) {
    std::mt19937_64 rng(7);
    const float floats[] = {0.f,     -0.f,   1.f,      0.1f,  100000.f, 0.0001f, 1e-7f,
                            3.4e38f, 1e-45f, 123.456f, -2.5f, 0.3f,     1e21f,   16777216.f};
    for (float f : floats) EXPECT_EQ(Ours(f, false), Std(f, false)) << f;
    // Raw bits reach tiny, huge and subnormal magnitudes alike, which a uniform range of values
    // would hardly do. NaN patterns are skipped, and a float NaN also skips the double of that
    // round.
    for (int i = 0; i < 5000; ++i) {
        const auto bits = static_cast<uint32_t>(rng());
        const float f = std::bit_cast<float>(bits);
        if (std::isnan(f)) continue;
        ASSERT_EQ(Ours(f, false), Std(f, false)) << bits;
        const double d = std::bit_cast<double>(rng());
        if (std::isnan(d)) continue;
        ASSERT_EQ(Ours(d, false), Std(d, false));
    }
    for (double d : {0.0, 1.5, 0.001, 123456.789, 1e-5, 250.0, -0.25, 1e15})
        EXPECT_EQ(Ours(d, true), Std(d, true)) << d;
    EXPECT_EQ(Ours(std::numeric_limits<float>::infinity(), false), "inf");
    EXPECT_EQ(Ours(-std::numeric_limits<double>::infinity(), false), "-inf");
    // "123.5" takes five characters and the buffer holds three, so the conversion must report the
    // overflow.
    char small[3];
    EXPECT_EQ(compat::ToChars(small, small + sizeof small, 123.5f, false).ec,
              std::errc::value_too_large);
}

TEST(StdCompat, ReadsExactlyWhatTheLibraryReadsAndStopsWhereItStops) {
    // The texts probe where parsing stops: "1e" reads as 1 and leaves the "e", and a leading "+"
    // or space is refused. The format matters too: "1e5" is 100000 in general format, but in fixed
    // format it reads as 1 and stops before the "e".
    const char* cases[] = {"1.5",  "-0",    "1e5",      "1e",        "1e+",  ".5",   "5.",
                           "+1",   " 1",    "inf",      "-Infinity", "INF",  "nan",  "nan(12)",
                           "nan(", "0x1p3", "1e999",    "abc",       "",     "-",    "1.5e-3x",
                           "3.25", "-.",    "1e-50000", "0.000001",  "7e+2", "12ab", "-nan"};
    for (bool fixed : {false, true}) {
        for (const char* text : cases) {
            SCOPED_TRACE(std::string(text) + (fixed ? " (fixed)" : ""));
            const char* end = text + std::strlen(text);
            const auto fmt = fixed ? std::chars_format::fixed : std::chars_format::general;
            double want = 42, got = 42;
            auto a = std::from_chars(text, end, want, fmt);
            auto b = compat::FromChars(text, end, got, fixed);
            EXPECT_EQ(b.ec, a.ec);
            EXPECT_EQ(b.ptr - text, a.ptr - text);
            if (std::isnan(want)) {
                EXPECT_TRUE(std::isnan(got));
            } else {
                // Comparing bits tells -0 from 0, which == would treat as equal.
                EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want));
            }
            // Float has a narrower range than double, so the same text can be in range for one and
            // out of range for the other.
            float wantF = 42, gotF = 42;
            auto c = std::from_chars(text, end, wantF, fmt);
            auto d = compat::FromChars(text, end, gotF, fixed);
            EXPECT_EQ(d.ec, c.ec);
            EXPECT_EQ(d.ptr - text, c.ptr - text);
            if (!std::isnan(wantF)) {
                EXPECT_EQ(gotF, wantF);
            }
        }
    }
}

}  // namespace
}  // namespace jam
