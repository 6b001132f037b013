#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the ad settings readers and the policy's log lines. Numbers are read
// and written without the C locale, so a phone set to a comma-decimal language reads "1.5" as
// one and a half and logs it the same way.
namespace jam::ads::text {

bool EqualsFolded(std::string_view a, std::string_view b);  // ASCII case-insensitive
std::string_view Trim(std::string_view s);

// Decimal integer with optional sign and surrounding whitespace; nullopt when it is not one or
// does not fit 32 bits.
std::optional<int32_t> ParseInt(std::string_view s);
// Number with a point as decimal separator; nullopt for anything else, and for infinities and
// NaN, which would switch the delay gate off.
std::optional<float> ParseDecimal(std::string_view s);

// A version as dot-separated whole numbers ("1.10", "2", "1.4.2"), each part compared as a
// number; nullopt for anything else (empty parts, signs, letters, more than 9 digits a part).
std::optional<std::vector<uint32_t>> ParseVersion(std::string_view s);
// Negative when a is older than b, 0 when equal (missing parts count as 0), positive when newer.
int CompareVersions(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

// Shortest text that reads back as the same float: 60, 49.99998, 1.5.
std::string FormatFloat(float v);

// s when it fits in maxBytes; otherwise its start, cut after the last whole word (or the last
// whole UTF-8 character) that leaves room for a closing "…", and that mark.
std::string CutToFit(std::string_view s, size_t maxBytes);

// "&", "<" and ">" written back as "&amp;", "&lt;" and "&gt;".
std::string EscapeMarkup(std::string_view s);

}  // namespace jam::ads::text
