/*
 * Sends each log line to standard error while the console is on, then to the registered sinks, all
 * from one process-wide state built on first use. LogCapture works through the same state: it adds
 * a sink that stores the lines and may switch the console off, and its destructor undoes both.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>

namespace jam {

namespace {
struct LogState {
    // Keyed by growing ids, so sinks are called in the order they were added.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view line) {
    auto& s = State();
    if (s.console) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    // Copy so that a sink may remove itself while being called.
    auto sinks = s.sinks;
    // A sink added or removed by another sink during this loop affects later writes only; a
    // removed one may still get this line.
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

int AddSink(Sink sink) {
    auto& s = State();
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    State().sinks.erase(id);
}

void SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only with a value outside the enum.
    return "info";
}

}  // namespace Log

LogCapture::LogCapture(bool silenceConsole) {
    // The view need not outlive the call, so the text is copied into the entry.
    sink_ = Log::AddSink([this](LogLevel l, std::string_view t) {
        entries_.push_back({l, std::string(t)});
    });
    // A capture restores the console only if it was the one to switch it off. A second capture
    // made inside the first finds it off already and leaves it off when it ends.
    if (silenceConsole && State().console) {
        State().console = false;
        restoreConsole_ = true;
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    if (restoreConsole_) State().console = true;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::HasLine(std::string_view line) const {
    for (auto& e : entries_)
        if (e.text == line) return true;
    return false;
}

// Counts lines, not occurrences: searching "ab" in the single line "ab ab" gives 1.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

bool LogCapture::AnyAtLevel(LogLevel level) const {
    for (auto& e : entries_)
        if (e.level == level) return true;
    return false;
}

std::string LogCapture::Joined() const {
    std::string out;
    for (auto& e : entries_) {
        out += e.text;
        out += '\n';
    }
    return out;
}

}  // namespace jam
