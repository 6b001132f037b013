#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/board/LevelFileWords.h"

// What every board kind's level file reader does the same way: open the text as one JSON
// object, then read its fields, each within its bounds, keeping the first mistake. A kind's
// reader adds only its own fields and rules.
namespace jam::game::board {

// The names of a level's limit in its file, in the order of flow::LevelType.
inline constexpr const char* kLevelTypeNames[] = {"Standard", "TimeBased", "MovesBased"};

// What reading a level file gives: the level, or why the file was refused.
template <class Level>
struct LevelFileResult {
    std::optional<Level> level;
    std::string error;  // why the file was refused; empty when it loaded
};

// The words of the three mistakes of opening a file.
struct OpenWords {
    const char* tooLarge = "the file is larger than 1 MB";
    const char* notJson = "the file is not valid JSON";
    const char* notObject = "the file must hold one JSON object";
};

// Parses `text` into `out` as one JSON object of at most `maxBytes`; false with the mistake in
// `error` otherwise.
bool OpenLevelFile(std::string_view text, size_t maxBytes, nlohmann::json& out, std::string& error,
                   const OpenWords& words = {});

// Reads the fields of one JSON object. The first mistake is kept (a later one never replaces
// it), prefixed by where the object stands in the file ("car 3: "); readers of the objects
// inside may share it. A field that is absent leaves its value as it is, unless it is required.
class LevelFields {
public:
    // Keeps its own first mistake.
    explicit LevelFields(const nlohmann::json& object);
    // Shares `fault` with the other readers of the file.
    LevelFields(const nlohmann::json& object, std::string& fault, std::string where = "");
    LevelFields(const LevelFields&) = delete;
    LevelFields& operator=(const LevelFields&) = delete;

    bool ok() const { return fault_->empty(); }
    const std::string& fault() const { return *fault_; }
    // Keeps `why` when it is the first mistake; always false.
    bool Fail(const std::string& why);
    // The field, or none when the object lacks it (or is no object).
    const nlohmann::json* Find(const char* key) const;

    // A whole number from lo to hi.
    bool Whole(const char* key, int& out, int lo, int hi);
    // A finite number from lo to hi.
    bool Number(const char* key, float& out, float lo, float hi);
    // A list of `count` finite numbers, each within `bound` of zero; `v` is the list itself.
    bool Numbers(const nlohmann::json& v, const char* key, float* out, size_t count, double bound);
    bool Numbers(const char* key, float* out, size_t count, double bound);
    // true or false.
    bool Bool(const char* key, bool& out);
    // One of `names`, stored as its index.
    template <class E, size_t N>
    bool Name(const char* key, E& out, const char* const (&names)[N], bool required = false) {
        const int k = NameIndex(key, std::span<const char* const>(names, N), required);
        if (k >= 0) out = static_cast<E>(k);
        return k != kBad;
    }

private:
    static constexpr int kAbsent = -1, kBad = -2;
    int NameIndex(const char* key, std::span<const char* const> names, bool required);

    const nlohmann::json& object_;
    std::string own_;
    std::string* fault_;
    std::string where_;
};

}  // namespace jam::game::board
