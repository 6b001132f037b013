/*
 * Keeps the registry of level kinds and reads the parts of a level file that do not depend on its
 * kind. Kinds sit in one list, filled by RegisterLevelKind and searched by name; KindOfLevel
 * parses a file's JSON to pick the kind, whose own check and prove then take the same text. The
 * pointers handed out lead into that list, and adding a kind can move its elements, so
 * registration must come before lookup, as in ProveLevel.
 */
#include "game/levels/LevelKind.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace jam::game {
namespace {

// The function-local static is built on first use, so a kind can be registered even during static
// initialisation.
std::vector<LevelKind>& Kinds() {
    static std::vector<LevelKind> kinds;
    return kinds;
}

// Level files are at most this long; a longer one is refused before it is parsed.
constexpr size_t kMaxLevelFileBytes = 1 << 20;

}  // namespace

// Only a NoWin verdict says that no win exists; any other is worded as a search that ended without
// finding one.
std::string NoWinWords(search::Verdict verdict, int64_t states) {
    return std::string(verdict == search::Verdict::NoWin
                           ? "no line of moves wins"
                           : "the solver found no winning line within its limits") +
           " (" + std::to_string(states) + " boards)";
}

std::string LevelFileName(int n) {
    return "levels/level_" + std::to_string(n) + ".json";
}

std::vector<int> LevelFileNumbers(const std::string& assetsDir) {
    std::vector<int> numbers;
    std::error_code ec;
    const std::string prefix = "level_", suffix = ".json";
    // With ec passed, a directory that cannot be opened gives an empty range, and so an empty
    // list, instead of an exception.
    for (auto& entry : std::filesystem::directory_iterator(assetsDir + "/levels", ec)) {
        std::string name = entry.path().filename().string();
        // The length test also drops "level_.json", whose 11 characters would leave no digits for
        // std::stoi.
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string digits =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // At most six digits keep the number well within int, so std::stoi cannot overflow and
        // throw.
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
        numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void RegisterLevelKind(LevelKind kind) {
    for (auto& k : Kinds())
        if (k.name == kind.name) {
            // Replacing in place keeps the kind's position in the list and the pointers already
            // handed out to it.
            k = std::move(kind);
            return;
        }
    Kinds().push_back(std::move(kind));
}

const LevelKind* FindLevelKind(std::string_view name) {
    for (auto& k : Kinds())
        if (k.name == name) return &k;
    return nullptr;
}

const std::vector<LevelKind>& LevelKinds() {
    return Kinds();
}

const LevelKind* KindOfLevel(std::string_view text, std::string& error) {
    if (text.size() > kMaxLevelFileBytes) {
        error = "the file is larger than 1 MB";
        return nullptr;
    }
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "the file is not valid JSON";
        return nullptr;
    }
    if (!j.is_object()) {
        error = "the file must hold one JSON object";
        return nullptr;
    }
    auto it = j.find("kind");
    if (it == j.end() || !it->is_string()) {
        error = "\"kind\" must name the kind of level";
        return nullptr;
    }
    const std::string& name = it->get_ref<const std::string&>();
    if (const LevelKind* k = FindLevelKind(name)) return k;
    std::string known;
    for (auto& k : Kinds()) known += (known.empty() ? "\"" : ", \"") + k.name + "\"";
    error = "unknown kind \"" + name.substr(0, 40) + "\" (known: " + known + ")";
    return nullptr;
}

LevelDesign ReadLevelDesign(std::string_view text) {
    LevelDesign d;
    // Text that is too long or no JSON object gives the default design with no error; KindOfLevel
    // words those faults.
    if (text.size() > kMaxLevelFileBytes) return d;
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return d;
    if (auto it = j.find("par"); it != j.end()) {
        // The range is tested on 64 bits, before the value is narrowed to int.
        if (it->is_number_integer() && it->get<int64_t>() >= 1 && it->get<int64_t>() <= 100000)
            d.par = static_cast<int>(it->get<int64_t>());
        else
            d.error = "\"par\" must be a whole number of moves, 1 or more";
    }
    if (auto it = j.find("band"); it != j.end()) {
        auto percent = [](const nlohmann::json& v) {
            return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 100;
        };
        // [70, 90] passes, while [90, 70] and [70.5, 90] are refused. The size is tested before
        // the elements are indexed.
        if (it->is_array() && it->size() == 2 && percent((*it)[0]) && percent((*it)[1]) &&
            (*it)[0].get<int64_t>() <= (*it)[1].get<int64_t>()) {
            d.hasBand = true;
            d.bandLow = static_cast<int>((*it)[0].get<int64_t>());
            d.bandHigh = static_cast<int>((*it)[1].get<int64_t>());
        } else if (d.error.empty()) {
            // An earlier fault in "par" is kept, so error names one field at a time.
            d.error = "\"band\" must be [low, high], whole percentages with low <= high";
        }
    }
    return d;
}

LevelProof ProveLevel(std::string_view text) {
    RegisterBuiltInLevelKinds();
    LevelProof out;
    std::string error;
    const LevelKind* kind = KindOfLevel(text, error);
    if (kind) error = kind->check(text);
    if (!kind || !error.empty()) {
        out.detail = error;
        return out;
    }
    return kind->prove(text);
}

}  // namespace jam::game
