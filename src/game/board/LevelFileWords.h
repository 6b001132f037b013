#pragma once
#include <iterator>
#include <string>
#include <string_view>

// The one wording of each mistake a field of a level file can hold, whatever the board kind:
// the level checker, the game's log and the fuzz targets say the same thing for the same fault.
namespace jam::game::board {

// A number as a level designer writes it: 0.05, 600, 2.5 (no trailing zeros).
std::string FieldNumber(double v);

// "\"maxMoves\" must be a whole number from 1 to 100000"
std::string MustBeWhole(std::string_view key, long long lo, long long hi);
// "\"timeMinutes\" must be a number from 0.05 to 600"
std::string MustBeNumber(std::string_view key, double lo, double hi);
// "\"position\" must be a list of 3 numbers"
std::string MustBeNumbers(std::string_view key, size_t count);
// "\"position\" must hold numbers within 100000"
std::string MustBeWithin(std::string_view key, double bound);
// "\"levelType\" must be \"Standard\", \"TimeBased\" or \"MovesBased\"", from a list of names
template <class Names>
std::string MustBeOneOf(std::string_view key, const Names& names) {
    std::string out = "\"" + std::string(key) + "\" must be ";
    size_t k = 0, n = std::size(names);
    for (const auto& name : names) {
        if (k) out += k + 1 == n ? " or " : ", ";
        out += "\"" + std::string(name) + "\"";
        ++k;
    }
    return out;
}

}  // namespace jam::game::board
