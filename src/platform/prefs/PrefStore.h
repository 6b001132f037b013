#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace jam {

// The durable key-value store: string keys to int, float or string. Kept in memory; saved at
// the end of any frame that changed it and at exit.
class PrefStore : public EngineService {
public:
    using Value = std::variant<int, float, std::string>;

    PrefStore();
    ~PrefStore() override;

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool Save();  // writes now if anything changed; false when the write failed
    bool dirty() const { return dirty_; }
    std::vector<std::string> Keys() const;
    nlohmann::json ToJson() const;  // every pref, for --print-prefs
    const std::string& filePath() const { return path_; }

    void RunPhase(Phase p) override;
    void Shutdown() override;

private:
    void Load();
    void Set(const std::string& key, Value v);

    std::map<std::string, Value> values_;
    std::string path_;
    bool dirty_ = false;
};

// Static access to the current engine's store.
namespace Prefs {
inline PrefStore& Store() { return Engine::Current().Service<PrefStore>(); }
inline int GetInt(const std::string& k, int d = 0) { return Store().GetInt(k, d); }
inline float GetFloat(const std::string& k, float d = 0.f) { return Store().GetFloat(k, d); }
inline std::string GetString(const std::string& k, const std::string& d = "") { return Store().GetString(k, d); }
inline void SetInt(const std::string& k, int v) { Store().SetInt(k, v); }
inline void SetFloat(const std::string& k, float v) { Store().SetFloat(k, v); }
inline void SetString(const std::string& k, const std::string& v) { Store().SetString(k, v); }
inline bool HasKey(const std::string& k) { return Store().HasKey(k); }
inline void DeleteKey(const std::string& k) { Store().DeleteKey(k); }
inline void Save() { Store().Save(); }
}  // namespace Prefs

}  // namespace jam
