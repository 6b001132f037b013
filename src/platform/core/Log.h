#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jam {

enum class LogLevel { Info, Warning, Error };

// The engine's log: plain lines without timestamps or prefixes. Sinks receive every line; the
// default sink writes to standard error and can be silenced (tests capture instead).
namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

using Sink = std::function<void(LogLevel, std::string_view)>;
int AddSink(Sink sink);
void RemoveSink(int id);
void SetConsoleEnabled(bool enabled);
const char* LevelName(LogLevel level);
}  // namespace Log

// Collects every log line while it lives; used by tests and tools.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    bool Contains(std::string_view text) const;  // any line containing text
    bool HasLine(std::string_view line) const;   // a line exactly equal to line
    int Count(std::string_view text) const;
    bool AnyAtLevel(LogLevel level) const;
    std::string Joined() const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    int sink_ = -1;
    bool restoreConsole_ = false;
};

}  // namespace jam
