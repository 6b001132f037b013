#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Engine.h"

namespace jam {

class DataFolderLock;

// The durable key-value store: string keys to int, float or string. Kept in memory; saved at
// the end of any frame that changed it and at exit, atomically, with the previous file kept as
// a backup. A damaged file never stops the game: the backup is tried, then empty defaults.
// The file is written by a background writer from a snapshot taken on the logic thread, so a
// frame never waits on the disk; the newest snapshot always wins and an older one is never
// written after it.
class PrefStore : public EngineService {
public:
    using Value = std::variant<int, float, std::string>;
    // Ordered by key, and found by any text (a key's C string) without a string made for it.
    using Map = std::map<std::string, Value, std::less<>>;

    static constexpr const char* kFileName = "prefs.dat";
    // The format's magic line. It names the game the format was made for and stays as it is:
    // every stored file starts with it.
    static constexpr const char* kHeader = "jamboree-prefs 1";

    // "prefs.dat" in the persistent folder, which it locks against a second game process: when
    // another process holds the folder, the store loads but never writes, and says so.
    PrefStore();
    explicit PrefStore(std::string path);  // a store on an explicit file (tools, benchmarks)
    ~PrefStore() override;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key stored under another type reads as the caller's default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, const std::string& def = "") const;
    // Setting a key replaces its value and its type; setting the value it already holds (bit
    // for bit, so NaN and -0 count) changes nothing and does not cause a save.
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    bool HasKey(std::string_view key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes now if anything changed and waits for the disk; false when the write failed.
    bool Save();
    // Hands a snapshot to the background writer if anything changed and returns at once; a
    // failed write makes the store dirty again and is retried once a second.
    void SaveInBackground();
    // Waits until the writer is idle; false when its last write failed.
    bool WaitForWrites();
    // Snapshots are numbered 1, 2, ... as they are handed over; the newest one on disk (0:
    // none yet). The writer may skip a number when a newer snapshot replaced it.
    uint64_t snapshotsTaken() const { return snapshots_; }
    uint64_t snapshotWritten() const;
    bool dirty() const { return dirty_; }
    // Counts the changes to the values (a set to the value held is none): a reader that asks
    // every frame may keep what it read while the count stays.
    uint64_t changes() const { return changes_; }
    bool readOnly() const { return readOnly_; }
    std::vector<std::string> Keys() const;
    const Map& values() const { return values_; }
    // Every pref, for --print-prefs. Strings are raw bytes: dump with
    // nlohmann::json::error_handler_t::replace (ToJsonText does) so bad UTF-8 cannot throw.
    nlohmann::json ToJson() const;
    std::string ToJsonText(int indent = 2) const;
    const std::string& filePath() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }

    // The file format, pure: Serialize gives the bytes Save writes; Parse accepts exactly such
    // text and nothing else. On false, out is left empty and *why names the fault.
    static std::string Serialize(const Map& values);
    static bool Parse(std::string_view text, Map& out, std::string* why = nullptr);
    // FNV-1a 64 of the bytes before the end line.
    static uint64_t Checksum(std::string_view body);

    void RunPhase(Phase p) override;
    void Shutdown() override;
    bool SaveNow() override { return Save(); }

private:
    void Load();
    bool LoadFile(const std::string& path, std::string* why);
    void Set(const std::string& key, Value v);
    bool CollectWriteResult();  // logic thread: logs a failed write, marks the store dirty

    struct Writer;
    Map values_;
    uint64_t changes_ = 0;
    std::string path_;
    bool dirty_ = false;
    // The main file failed to load: the next save must not rotate it over the good backup.
    bool mainIsBad_ = false;
    bool readOnly_ = false;
    double retryAt_ = 0;  // after a failed flush, the real time of the next attempt
    uint64_t snapshots_ = 0;
    std::shared_ptr<DataFolderLock> lock_;
    std::unique_ptr<Writer> writer_;  // started by the first save
};

// Static access to the current engine's store.
namespace Prefs {
inline PrefStore& Store() {
    return Engine::Current().Service<PrefStore>();
}
inline int GetInt(const std::string& k, int d = 0) {
    return Store().GetInt(k, d);
}
inline float GetFloat(const std::string& k, float d = 0.f) {
    return Store().GetFloat(k, d);
}
inline std::string GetString(const std::string& k, const std::string& d = "") {
    return Store().GetString(k, d);
}
inline void SetInt(const std::string& k, int v) {
    Store().SetInt(k, v);
}
inline void SetFloat(const std::string& k, float v) {
    Store().SetFloat(k, v);
}
inline void SetString(const std::string& k, const std::string& v) {
    Store().SetString(k, v);
}
inline bool HasKey(const std::string& k) {
    return Store().HasKey(k);
}
inline void DeleteKey(const std::string& k) {
    Store().DeleteKey(k);
}
inline void Save() {
    Store().Save();
}
}  // namespace Prefs

}  // namespace jam
