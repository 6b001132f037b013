#include "platform/backend/InputRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/device/WallClock.h"

namespace jam {

namespace {
std::string ScreenLine(int width, int height, const std::optional<ScreenInsets>& insets) {
    std::string line = "screen " + std::to_string(width) + " " + std::to_string(height);
    if (insets) line += " " + std::to_string(insets->top) + " " + std::to_string(insets->bottom);
    return line;
}
}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path,
                                                   const ScriptStart& start, std::string* why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<InputRecorder> r(new InputRecorder());
    r->path_ = path;
    r->fd_ = fd;
    r->width_ = start.width;
    r->height_ = start.height;
    r->insets_ = start.insets.value_or(TypicalInsets(start.width, start.height));

    std::string head = "# A session recorded in a window; its waits count fixed steps of 1/60 s.\n";
    head += "# Replay: jamboree --headless --script FILE --data-dir EMPTY_FOLDER\n";
    if (start.seed) head += "seed " + std::to_string(*start.seed) + "\n";
    if (start.clock) head += "clock " + FormatUtcTime(*start.clock) + "\n";
    if (start.width > 0 && start.height > 0)
        head += ScreenLine(start.width, start.height, start.insets) + "\n";
    if (!start.scene.empty()) head += "scene " + start.scene + "\n";
    if (start.hasPrefs && start.prefs.empty()) head += "pref none\n";
    for (const auto& [key, value] : start.prefs) {
        head += "pref ";
        if (auto* i = std::get_if<int>(&value)) {
            head += "int " + InputScript::Word(key) + " " + std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&value)) {
            char buf[32];
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *f);
            (void)ec;
            head += "float " + InputScript::Word(key) + " " + std::string(buf, p);
        } else {
            head += "string " + InputScript::Word(key) + " " +
                    InputScript::Word(std::get<std::string>(value));
        }
        head += "\n";
    }
    r->Write(head);
    if (!r->ok_) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    return r;
}

InputRecorder::~InputRecorder() {
    if (fd_ >= 0) ::close(fd_);
}

void InputRecorder::Write(const std::string& text) {
    if (!ok_ || fd_ < 0) return;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok_ = false;
            Log::Error("Recording stopped: cannot write " + path_ + ": " + std::strerror(errno));
            return;
        }
        done += static_cast<size_t>(n);
    }
}

namespace {
void Join(std::string& line, const std::string& command) {
    if (!line.empty()) line += "; ";
    line += command;
}
}  // namespace

void InputRecorder::Pointer(PointerEvent::Type type, int finger, Vec2 screen) {
    const char* verb = type == PointerEvent::Type::Down ? "press"
                       : type == PointerEvent::Type::Up ? "release"
                                                        : "move";
    // In pixels of the screen the last screen line named, which is the window's now.
    std::string cmd = std::string(verb) + " " + InputScript::Number(screen.x) + " " +
                      InputScript::Number(screen.y);
    if (finger != 0) cmd += " " + std::to_string(finger);
    Join(pending_, cmd);
}

void InputRecorder::KeyChange(jam::Key key, bool down) {
    std::string name = InputScript::KeyName(key);
    if (name.empty()) return;
    Join(pending_, (down ? "keydown " : "keyup ") + name);
}

void InputRecorder::Focus(bool foreground) {
    Join(pending_, foreground ? "foreground" : "background");
}

void InputRecorder::Screen(int width, int height, ScreenInsets insets) {
    if (width == width_ && height == height_ && insets == insets_) return;
    width_ = width;
    height_ = height;
    insets_ = insets;
    std::optional<ScreenInsets> own;
    if (insets != TypicalInsets(width, height)) own = insets;
    Join(pending_, ScreenLine(width, height, own));
}

void InputRecorder::BeginStep(int64_t frame) {
    if (pending_.empty() || finished_) return;
    std::string text;
    if (frame - lastFrame_ > 1)
        text = "wait " + std::to_string(frame - lastFrame_ - 1) + " frames\n";
    text += pending_ + "\n";
    pending_.clear();
    lastFrame_ = frame;
    Write(text);
}

void InputRecorder::Finish(int64_t framesRun) {
    if (finished_) return;
    finished_ = true;
    // Input noted after the last step never reached the game.
    pending_.clear();
    std::string text;
    if (framesRun - lastFrame_ > 1)
        text = "wait " + std::to_string(framesRun - lastFrame_ - 1) + " frames\n";
    text += "# end of the session: " + std::to_string(framesRun) + " frames\n";
    Write(text);
    if (ok_ && ::fsync(fd_) != 0)
        Log::Warning("Recording " + path_ + " may not be on the disk yet: " + std::strerror(errno));
    if (ok_) Log::Info("Recorded " + std::to_string(framesRun) + " frames to " + path_);
}

}  // namespace jam
