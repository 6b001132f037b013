#include "platform/prefs/PrefStore.h"

// In-memory placeholder: the durable file format (atomic save, backup, checksum) replaces this.

namespace jam {

PrefStore::PrefStore() { Load(); }
PrefStore::~PrefStore() = default;

void PrefStore::Load() {}

int PrefStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

void PrefStore::Set(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    dirty_ = true;
}

void PrefStore::SetInt(const std::string& key, int v) { Set(key, v); }
void PrefStore::SetFloat(const std::string& key, float v) { Set(key, v); }
void PrefStore::SetString(const std::string& key, const std::string& v) { Set(key, v); }
bool PrefStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PrefStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void PrefStore::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

bool PrefStore::Save() {
    dirty_ = false;
    return true;
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

nlohmann::json PrefStore::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) std::visit([&](auto& x) { j[k] = x; }, v);
    return j;
}

void PrefStore::RunPhase(Phase p) {
    if (p == Phase::Flush && dirty_) Save();
}

void PrefStore::Shutdown() {
    if (dirty_) Save();
}

}  // namespace jam
