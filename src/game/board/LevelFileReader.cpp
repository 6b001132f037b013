/*
 * Turns the text of a level file into checked values. OpenLevelFile parses it into an object,
 * whose fields LevelFields then reads by key. Each read tests type and range before it stores a
 * value, and reports a mistake through Fail. Readers can share one fault string, which then holds
 * the first mistake met by any of them.
 */
#include "game/board/LevelFileReader.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace jam::game::board {

bool OpenLevelFile(std::string_view text, size_t maxBytes, json& out, std::string& error,
                   const OpenWords& words) {
    if (text.size() > maxBytes) {
        error = words.tooLarge;
        return false;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value instead of a throw.
    out = json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded()) {
        error = words.notJson;
        return false;
    }
    if (!out.is_object()) {
        error = words.notObject;
        return false;
    }
    return true;
}

// Only a reference to the object is kept, so the JSON must outlive the reader. fault_ points into
// this very reader, which is why copying is disabled.
LevelFields::LevelFields(const json& object) : object_(object), fault_(&own_) {}

LevelFields::LevelFields(const json& object, std::string& fault, std::string where)
    : object_(object), fault_(&fault), where_(std::move(where)) {}

bool LevelFields::Fail(const std::string& why) {
    if (fault_->empty()) *fault_ = where_ + why;
    return false;
}

const json* LevelFields::Find(const char* key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool LevelFields::Whole(const char* key, int& out, int lo, int hi) {
    const json* v = Find(key);
    if (!v) return true;
    // The range is tested in 64 bits before narrowing: 4294967297 would otherwise become 1. With
    // bounds 1 to 10, 10 passes, while 11 and 3.0 are refused and out keeps its value.
    if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi)
        return Fail(MustBeWhole(key, lo, hi));
    out = static_cast<int>(v->get<int64_t>());
    return true;
}

bool LevelFields::Number(const char* key, float& out, float lo, float hi) {
    const json* v = Find(key);
    if (!v) return true;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo ||
        v->get<double>() > hi)
        return Fail(MustBeNumber(key, lo, hi));
    out = static_cast<float>(v->get<double>());
    return true;
}

// Elements are stored as they pass, so a failure can leave out partly written: [1, 2, "x"] has
// already set the first two. Callers must check the result before using the values.
bool LevelFields::Numbers(const json& v, const char* key, float* out, size_t count, double bound) {
    if (!v.is_array() || v.size() != count) return Fail(MustBeNumbers(key, count));
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) ||
            std::fabs(v[i].get<double>()) > bound)
            return Fail(MustBeWithin(key, bound));
        out[i] = static_cast<float>(v[i].get<double>());
    }
    return true;
}

bool LevelFields::Numbers(const char* key, float* out, size_t count, double bound) {
    const json* v = Find(key);
    return !v || Numbers(*v, key, out, count, bound);
}

bool LevelFields::Bool(const char* key, bool& out) {
    const json* v = Find(key);
    if (!v) return true;
    if (!v->is_boolean()) return Fail("\"" + std::string(key) + "\" must be true or false");
    out = v->get<bool>();
    return true;
}

// Matching is exact, case included: among the level type names "MovesBased" gives 2 and
// "movesbased" gives kBad. Name() treats kAbsent as success and leaves its output alone; a missing
// required field ends in Fail like a wrong one.
int LevelFields::NameIndex(const char* key, std::span<const char* const> names, bool required) {
    const json* v = Find(key);
    if (!v && !required) return kAbsent;
    if (v && v->is_string())
        for (size_t k = 0; k < names.size(); ++k)
            if (v->get_ref<const std::string&>() == names[k]) return static_cast<int>(k);
    Fail(MustBeOneOf(key, names));
    return kBad;
}

}  // namespace jam::game::board
