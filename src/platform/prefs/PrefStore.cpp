/*
 * Keeps prefs in memory and persists them as text lines closed by an entry count and a checksum.
 * Construction fills values_ from the main file or, failing that, the backup. Changes set dirty_,
 * and the Flush phase or Save() then serializes the whole map and hands the text to Writer. A
 * failed write comes back through TakeFailure to CollectWriteResult, which sets dirty_ again so a
 * later flush retries. The map and its flags have no lock and belong to the logic thread; what the
 * two threads share sits inside Writer, behind its mutex or in an atomic.
 */
#include "platform/prefs/PrefStore.h"

#include <sys/stat.h>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataFolderLock.h"
#include "platform/device/Paths.h"

namespace jam {

namespace {

// 16 << 20 is 16777216 bytes. LoadFile's message spells the limit out as 16 MiB, so the two must
// change together.
constexpr size_t kMaxFileBytes = 16u << 20;
constexpr double kRetrySeconds = 1.0;

constexpr char kHex[] = "0123456789abcdef";

// Tabs and newlines delimit fields and lines, so they and every other control byte are escaped;
// bytes from 0x80 up stay raw, which keeps UTF-8 text readable in the file.
void AppendEscaped(std::string& out, std::string_view s) {
    // The unsigned type matters: where char is signed, bytes from 0x80 up would compare below 0x20
    // and index kHex with a negative number.
    for (unsigned char c : s) {
        switch (c) {
            // Backslash starts an escape, so it is doubled; otherwise a backslash followed by the
            // letter t in a key would read back as a tab.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Two digits are written even for small values, because Unescape takes exactly
                // two: byte 0x1f gives kHex[1] and kHex[15], "1f".
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses AppendEscaped. On false, out holds whatever was decoded before the fault, so the caller
// must discard it. s must not view out, which is cleared first.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f) return false;  // a writer never leaves these raw
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                // i stands on the 'x' here, so both i + 1 and i + 2 must be inside s. A four-byte
                // escape has i = 1 and 3 < 4 passes; with one digit missing, 3 >= 3 fails.
                if (i + 2 >= s.size()) return false;
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own ++i then moves to the next character.
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

// Succeeds when the whole text is one number in T's range: from_chars skips no leading space, the
// end check turns away "12x", and an overflowing value comes back as an error code.
template <class T>
bool ParseNumber(std::string_view s, T& v) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

// The shortest form of a float is far shorter than 64 characters, so the result code needs no
// check. to_chars ignores the locale, so the decimal point stays '.'.
void AppendFloat(std::string& out, float f) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);  // shortest text that reads back exactly
    out.append(buf, r.ptr);
}

// Floats are compared by bits because NaN == NaN is false, which would make a repeated set of NaN
// a change each time, and 0 == -0 is true, which would drop a change of sign.
bool SameValue(const PrefStore::Value& a, const PrefStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// An error other than ENOENT counts as existing, so a file that cannot be examined goes on to fail
// loading and is reported, instead of passing for a first start.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

std::string LineReason(size_t lineNo, const char* what) {
    return std::string(what) + " on line " + std::to_string(lineNo);
}

}  // namespace

// The multiplication wraps modulo 2^64, which is well defined for unsigned types. Changing either
// constant or the xor-then-multiply order would make stored files fail their check.
uint64_t PrefStore::Checksum(std::string_view body) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : body) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The background writer: one thread that writes the newest snapshot handed to it. The logic
// thread serializes; the writer only writes, and never logs (its failures are reported back and
// logged by the logic thread). A build without threads writes each snapshot as it is handed
// over, so every hand-over is a finished write.
struct PrefStore::Writer {
    Writer(std::string path, bool mainIsBad) : path(std::move(path)), mainIsBad(mainIsBad) {
        // Started in the body, when the other members are already initialised, because Run() uses
        // the mutex and pending straight away.
        if constexpr (kHasThreads) thread = std::thread([this] { Run(); });
    }
    ~Writer() {
        {
            // stop changes under the lock so that Run() cannot test its condition, miss the
            // notification and then sleep for good.
            std::lock_guard<std::mutex> lk(m);
            stop = true;
        }
        cv.notify_all();
        if (thread.joinable()) thread.join();  // a pending snapshot is written first
    }

    // The number travels with its data, so written names the snapshot that really landed: if 3
    // replaces 2 while 1 is being written, written goes from 1 to 3.
    void Submit(std::string data, uint64_t number) {
        {
            std::lock_guard<std::mutex> lk(m);
            pending = std::move(data);  // an older snapshot still waiting is replaced
            pendingNumber = number;
        }
        if constexpr (!kHasThreads) {
            std::unique_lock<std::mutex> lk(m);
            WritePending(lk);
        }
        cv.notify_all();
    }
    void WaitIdle() {
        std::unique_lock<std::mutex> lk(m);
        // Both tests are needed: pending is emptied before the disk write begins, and busy covers
        // the time until it ends.
        cv.wait(lk, [this] { return !pending && !busy; });
    }
    // The reason of a failed write not yet reported, if any.
    std::optional<std::string> TakeFailure() {
        std::lock_guard<std::mutex> lk(m);
        auto f = std::move(failure);
        failure.reset();
        return f;
    }
    // Atomic because snapshotWritten() reads it without taking the mutex.
    std::atomic<uint64_t> written{0};  // number of the newest snapshot on disk

private:
    void Run() {
        std::unique_lock<std::mutex> lk(m);
        for (;;) {
            cv.wait(lk, [this] { return pending || stop; });
            // pending is looked at before stop, so a snapshot handed over just before destruction
            // is still written, and the next pass ends the thread.
            if (!pending) return;
            WritePending(lk);
            // WaitIdle() sleeps on the same condition variable as this loop, hence notify_all:
            // waking one sleeper could pick the wrong one.
            cv.notify_all();
        }
    }

    // Writes the pending snapshot; called with the lock held, which it drops for the write.
    void WritePending(std::unique_lock<std::mutex>& lk) {
        // pending must hold a value here. Data and number are taken together under the lock,
        // leaving the slot free for a newer snapshot during the write.
        std::string data = std::move(*pending);
        const uint64_t number = pendingNumber;
        pending.reset();
        busy = true;
        // After a damaged main file, rotating it into the backup would leave no good copy at
        // all if the process died before the new main file landed.
        const bool keepBackup = !mainIsBad;
        // Released so that Submit() and TakeFailure() on the logic thread do not wait for the
        // disk.
        lk.unlock();
        std::string error;
        const bool ok = WriteFileAtomic(path, data, keepBackup, &error);
        lk.lock();
        busy = false;
        if (ok) {
            // The main file is now good, so later writes may rotate it into the backup again.
            mainIsBad = false;
            written = number;
        } else {
            failure = std::move(error);
        }
    }

    const std::string path;
    bool mainIsBad;
    // Guards the plain fields around it that change after construction, mainIsBad included.
    std::mutex m;
    std::condition_variable cv;
    std::optional<std::string> pending;
    std::optional<std::string> failure;
    uint64_t pendingNumber = 0;
    bool busy = false;
    bool stop = false;
    std::thread thread;
};

PrefStore::PrefStore() {
    const std::string folder = Paths::PersistentDataPath();
    std::string why;
    lock_ = DataFolderLock::Acquire(folder, &why);
    path_ = Paths::InPersistent(kFileName);
    // Loading goes ahead without the folder lock; readOnly_ then makes SaveInBackground() and
    // Save() return before a writer is created.
    Load();
    if (!lock_) {
        readOnly_ = true;
        Log::Error("Prefs will not be saved: " + why);
    }
}

PrefStore::PrefStore(std::string path) : path_(std::move(path)) {
    Load();
}

PrefStore::~PrefStore() {
    if (dirty_) Save();
    // Joins the thread here, while lock_ is still held, so the last write ends before the folder
    // can be released.
    writer_.reset();
}

// One entry per line as type, tab, key, tab, value: key "lives" with 3 gives "int", "lives" and
// "3". The map is ordered by key, so equal maps give equal bytes.
std::string PrefStore::Serialize(const Map& values) {
    std::string out;
    out.reserve(64 + values.size() * 40);
    out += kHeader;
    out += '\n';
    for (auto& [key, value] : values) {
        // The indexes follow the order of the alternatives in Value; reordering the variant would
        // label entries with the wrong type.
        switch (value.index()) {
            case 0:
                out += "int\t";
                break;
            case 1:
                out += "float\t";
                break;
            default:
                out += "string\t";
                break;
        }
        AppendEscaped(out, key);
        out += '\t';
        if (auto* i = std::get_if<int>(&value)) {
            char buf[16];
            auto r = std::to_chars(buf, buf + sizeof buf, *i);
            out.append(buf, r.ptr);
        } else if (auto* f = std::get_if<float>(&value)) {
            AppendFloat(out, *f);
        } else {
            AppendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    // Taken before the end line is added, so it covers the header and the entries with their
    // newlines, the same range Parse hashes.
    uint64_t sum = Checksum(out);
    out += "end ";
    out += std::to_string(values.size());
    out += ' ';
    char hex[16];
    // Fills from the last digit backwards and pads with zeros: a sum of 0x2f puts 'f' in hex[15],
    // '2' in hex[14] and '0' in the rest. Parse insists on 16 digits.
    for (int i = 15; i >= 0; --i, sum >>= 4) hex[i] = kHex[sum & 15];
    out.append(hex, 16);
    out += '\n';
    return out;
}

bool PrefStore::Parse(std::string_view text, Map& out, std::string* why) {
    out.clear();
    auto fail = [&](std::string reason) {
        out.clear();
        if (why) *why = std::move(reason);
        return false;
    };
    if (text.empty()) return fail("empty file");
    size_t headerEnd = text.find('\n');
    std::string_view header = text.substr(0, headerEnd);
    if (header != kHeader) {
        // A newer game's file is named as such; the version goes into the log only as digits.
        std::string_view magic = kHeader;
        std::string_view name = magic.substr(0, magic.find(' ') + 1);
        std::string_view version = header.starts_with(name) ? header.substr(name.size()) : "";
        int n = 0;
        if (headerEnd != std::string_view::npos && version.size() <= 9 && ParseNumber(version, n))
            return fail("unsupported version " + std::string(version));
        return fail("bad header");
    }
    // Without any newline headerEnd is npos and headerEnd + 2 wraps to 1, so it is the back() test
    // that stops such text.
    if (text.back() != '\n' || text.size() < headerEnd + 2) return fail("truncated: no end line");
    // The search starts before the final newline to find the one that ends the previous line. With
    // no entries that is the header's: headerEnd is 16 and trailerStart 17.
    size_t trailerStart = text.rfind('\n', text.size() - 2) + 1;
    std::string_view trailer = text.substr(trailerStart, text.size() - 1 - trailerStart);
    if (trailerStart <= headerEnd || !trailer.starts_with("end "))
        return fail("truncated: no end line");

    // "end <count> <16 hex digits>"
    std::string_view rest = trailer.substr(4);
    // For a count of 12, space is 2 and rest is 19 long, so 19 - 2 - 1 leaves the 16 digits.
    size_t space = rest.find(' ');
    size_t count = 0;
    uint64_t sum = 0;
    if (space == std::string_view::npos || !ParseNumber(rest.substr(0, space), count) ||
        rest.size() - space - 1 != 16)
        return fail("bad end line");
    std::string_view hex = rest.substr(space + 1);
    for (char c : hex) {
        int d = HexDigit(c);
        if (d < 0) return fail("bad end line");
        sum = sum << 4 | static_cast<uint64_t>(d);
    }
    if (Checksum(text.substr(0, trailerStart)) != sum) return fail("bad checksum");

    size_t pos = headerEnd + 1;
    size_t lineNo = 1;
    std::string key, str;
    while (pos < trailerStart) {
        ++lineNo;
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        size_t t1 = line.find('\t');
        // An entry has exactly two raw tabs, since those inside keys and strings are escaped; a
        // third one means a malformed line.
        size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos || line.find('\t', t2 + 1) != std::string_view::npos)
            return fail(LineReason(lineNo, "bad entry"));
        std::string_view tag = line.substr(0, t1);
        std::string_view value = line.substr(t2 + 1);
        if (!Unescape(line.substr(t1 + 1, t2 - t1 - 1), key))
            return fail(LineReason(lineNo, "bad key"));
        Value v;
        if (tag == "int") {
            int i = 0;
            if (!ParseNumber(value, i)) return fail(LineReason(lineNo, "bad int"));
            v = i;
        } else if (tag == "float") {
            float f = 0;
            if (!ParseNumber(value, f)) return fail(LineReason(lineNo, "bad float"));
            v = f;
        } else if (tag == "string") {
            if (!Unescape(value, str)) return fail(LineReason(lineNo, "bad string"));
            // Copied rather than moved from, as str is the scratch buffer for the next string
            // entry too.
            v = str;
        } else {
            return fail(LineReason(lineNo, "unknown type"));
        }
        if (!out.emplace(key, std::move(v)).second)
            return fail(LineReason(lineNo, "duplicate key"));
    }
    if (out.size() != count)
        return fail("entry count " + std::to_string(count) + " does not match " +
                    std::to_string(out.size()) + " entries");
    return true;
}

bool PrefStore::LoadFile(const std::string& path, std::string* why) {
    auto text = ReadFile(path, kMaxFileBytes);
    if (!text) {
        *why = "cannot be read or is larger than 16 MiB";
        return false;
    }
    // Parsed into a local map so that a bad file leaves values_ untouched. why must not be null,
    // unlike in Parse.
    Map parsed;
    if (!Parse(*text, parsed, why)) return false;
    values_ = std::move(parsed);
    ++changes_;
    return true;
}

// No path through here sets dirty_, so prefs recovered from the backup are not written to the main
// file until something changes or a save is otherwise due.
void PrefStore::Load() {
    if (path_.empty()) {
        Log::Error("Prefs have no file; changes will not be kept");
        return;
    }
    std::string why;
    bool mainExists = Exists(path_);
    if (mainExists) {
        if (LoadFile(path_, &why)) return;
        Log::Warning("Prefs file " + path_ + " is unusable (" + why + "); trying the backup");
        mainIsBad_ = true;
    }
    std::string bak = backupPath();
    if (!Exists(bak)) {
        if (mainExists)
            Log::Warning("Prefs backup " + bak + " is missing; starting with empty prefs");
        return;  // neither file: a first start
    }
    if (!mainExists) Log::Warning("Prefs file " + path_ + " is missing; trying the backup");
    if (LoadFile(bak, &why)) {
        Log::Warning("Prefs loaded from the backup " + bak);
        return;
    }
    Log::Warning("Prefs backup " + bak + " is unusable (" + why + "); starting with empty prefs");
}

// Types are not converted: after SetFloat(k, 2), GetInt(k, 7) gives 7.
int PrefStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string PrefStore::GetString(std::string_view key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

void PrefStore::Set(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, v)) return;
    values_.insert_or_assign(key, std::move(v));
    dirty_ = true;
    ++changes_;
}

void PrefStore::SetInt(const std::string& key, int v) {
    Set(key, v);
}
void PrefStore::SetFloat(const std::string& key, float v) {
    Set(key, v);
}
void PrefStore::SetString(const std::string& key, const std::string& v) {
    Set(key, v);
}
bool PrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true, ++changes_;
}

void PrefStore::DeleteAll() {
    // Tested before the clear, while it still shows whether there was anything to delete; the
    // whole wipe counts as one change.
    if (!values_.empty()) dirty_ = true, ++changes_;
    values_.clear();
}

void PrefStore::SaveInBackground() {
    if (!dirty_ || path_.empty() || readOnly_) return;
    // mainIsBad_ is passed on once, here; from then on the writer keeps its own copy and clears it
    // after a good write.
    if (!writer_) writer_ = std::make_unique<Writer>(path_, mainIsBad_);
    // The text is built on the calling thread, so the writer never touches values_. Numbers start
    // at 1, which leaves 0 to mean nothing written.
    writer_->Submit(Serialize(values_), ++snapshots_);
    // Cleared at hand-over, not when the data lands, so a change made during the write marks the
    // store dirty for the next snapshot.
    dirty_ = false;
}

uint64_t PrefStore::snapshotWritten() const {
    return writer_ ? writer_->written.load() : 0;
}

// True means no failure is waiting to be reported; a write may still be under way.
bool PrefStore::CollectWriteResult() {
    if (!writer_) return true;
    auto failure = writer_->TakeFailure();
    if (!failure) return true;
    Log::Error(*failure);
    dirty_ = true;  // what failed is still only in memory
    // A failing disk is retried once a second, not every frame.
    Engine* e = Engine::CurrentOrNull();
    retryAt_ = (e ? e->unscaledTime() : 0) + kRetrySeconds;
    return false;
}

bool PrefStore::WaitForWrites() {
    if (!writer_) return true;
    writer_->WaitIdle();
    return CollectWriteResult();
}

bool PrefStore::Save() {
    // With nowhere to write, the result is true only if there is nothing unsaved.
    if (path_.empty() || readOnly_) return !dirty_;
    WaitForWrites();  // an earlier failed write makes the store dirty again, so it goes too
    SaveInBackground();
    // This second wait gives the result; a failure collected by the first has already been
    // resubmitted.
    return WaitForWrites();
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

nlohmann::json PrefStore::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& entry : values_) {
        const std::string& k = entry.first;
        const Value& v = entry.second;
        if (auto* f = std::get_if<float>(&v)) {
            // Via the shortest text, so 0.1f prints as 0.1 rather than its double widening.
            // JSON has no NaN or infinity: those show as null.
            std::string s;
            AppendFloat(s, *f);
            double d = 0;
            // The finite test comes first because ParseNumber would accept the text of a NaN or
            // infinity.
            if (std::isfinite(*f) && ParseNumber(s, d))
                j[k] = d;
            else
                j[k] = nullptr;
        } else {
            std::visit([&](auto& x) { j[k] = x; }, v);
        }
    }
    return j;
}

std::string PrefStore::ToJsonText(int indent) const {
    return ToJson().dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PrefStore::RunPhase(Phase p) {
    if (p != Phase::Flush) return;
    // Comes before the dirty test so that a failure found now sets retryAt_ first, and the check
    // below puts the retry off.
    CollectWriteResult();
    Engine* e = Engine::CurrentOrNull();
    if (!dirty_ || (e ? e->unscaledTime() : 0) < retryAt_) return;
    SaveInBackground();
}

void PrefStore::Shutdown() {
    Save();
}

}  // namespace jam
