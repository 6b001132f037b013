/*
 * Builds the error texts for level file fields by joining the quoted key, a fixed phrase and the
 * limits, with fractional limits going through FieldNumber.
 */
#include "game/board/LevelFileWords.h"

#include <cstdio>

namespace jam::game::board {

namespace {
std::string Quote(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}
}  // namespace

// Prints six decimals, then drops trailing zeros and a bare point: 0.05 goes from "0.050000" to
// "0.05", and 600 from "600.000000" to "600." to "600". The point stops the loop, so zeros of the
// whole part stay.
std::string FieldNumber(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string MustBeWhole(std::string_view key, long long lo, long long hi) {
    return Quote(key) + " must be a whole number from " + std::to_string(lo) + " to " +
           std::to_string(hi);
}

std::string MustBeNumber(std::string_view key, double lo, double hi) {
    return Quote(key) + " must be a number from " + FieldNumber(lo) + " to " + FieldNumber(hi);
}

std::string MustBeNumbers(std::string_view key, size_t count) {
    return Quote(key) + " must be a list of " + std::to_string(count) + " numbers";
}

std::string MustBeWithin(std::string_view key, double bound) {
    return Quote(key) + " must hold numbers within " + FieldNumber(bound);
}

}  // namespace jam::game::board
