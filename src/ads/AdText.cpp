/*
 * Reads numbers and versions out of document text and writes floats, shortened texts and markup
 * back. The parsers share one pattern: trim, check the sign or digits, then accept the value when
 * the whole remainder was used, so a partial number is refused instead of rounded to its readable
 * start. No state is kept between calls. Trim returns a view into its argument, so the caller's
 * text must outlive the result.
 */
#include "ads/AdText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace jam::ads::text {

namespace {
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<int32_t> ParseInt(std::string_view s) {
    s = Trim(s);
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed by hand.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // One sign only: "+-5" and "++5" are not numbers.
        if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    // Stopping early counts as failure: "12px" leaves end at the "p", and 2147483648 sets ec
    // because it exceeds int32_t.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseDecimal(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // std::from_chars reads "inf" and "nan" without an error, hence the separate finite test.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::vector<uint32_t>> ParseVersion(std::string_view s) {
    s = Trim(s);
    std::vector<uint32_t> parts;
    while (true) {
        size_t dot = s.find('.');
        std::string_view part = s.substr(0, dot);
        // Nine digits reach at most 999999999, so v cannot overflow uint32_t. A trailing dot, as
        // in "1.", leaves an empty last part and is refused here.
        if (part.empty() || part.size() > 9) return std::nullopt;
        uint32_t v = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + static_cast<uint32_t>(c - '0');
        }
        parts.push_back(v);
        if (dot == std::string_view::npos) break;
        s.remove_prefix(dot + 1);
    }
    return parts;
}

int CompareVersions(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // "1.10" against "1.9" is decided at index 1, where 10 > 9 gives 1; "1.4" against "1.4.0"
        // gives 0.
        uint32_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::string FormatFloat(float v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    // std::to_chars writes no terminating zero, so the length comes from end.
    return std::string(buf, end);
}

std::string CutToFit(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return std::string(s);
    static constexpr std::string_view kMark = "\u2026";
    if (maxBytes < kMark.size()) return std::string();
    size_t end = maxBytes - kMark.size();
    // Never inside a character: step back over continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    // At a word's end when one is near, so the text does not stop mid-word.
    const size_t space = s.find_last_of(" \t\n", end);
    // With maxBytes 120 and the three-byte mark, end starts at 117: a space at 77 or later becomes
    // the cut, an earlier one is ignored because too much text would be lost.
    if (space != std::string_view::npos && space + 40 >= end) end = space;
    std::string out(Trim(s.substr(0, end)));
    out += kMark;
    return out;
}

std::string EscapeMarkup(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // One pass over the input means the "&" of an inserted entity is not escaped again; an input
    // of "&lt;" does become "&amp;lt;".
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace jam::ads::text
