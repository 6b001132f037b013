/*
 * Writes a session's input as a text script that can be replayed step by step. Input calls collect
 * commands in pending_, and BeginStep writes them as one line for the step about to run, preceded
 * by a wait for the steps without input. Open writes the header first, step numbers must rise from
 * call to call, and Finish closes the script with the remaining wait. After a failed write nothing
 * more is added to the file.
 */
#include "platform/backend/InputRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/device/WallClock.h"

namespace jam {

// Empties an existing file at this path. On failure it returns null and puts the reason in why,
// when given.
std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path,
                                                   const ScriptStart& start, std::string* why,
                                                   const std::string& origin) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<InputRecorder> r(new InputRecorder());
    r->path_ = path;
    // From here the recorder owns the descriptor, so a failed header write still closes it through
    // the destructor.
    r->fd_ = fd;
    // The starting screen is the baseline Screen compares with, so repeating it records nothing.
    r->width_ = start.width;
    r->height_ = start.height;
    r->insets_ = start.insets.value_or(TypicalInsets(start.width, start.height));

    std::string head = "# " + origin + "; its waits count fixed steps of 1/60 s.\n";
    head += "# Replay: jamboree --headless --script FILE --data-dir EMPTY_FOLDER\n";
    head += InputScript::StartLines(start);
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

// Loops because write may accept only part of the text, and retries when a signal interrupts it.
// Zero bytes written counts as failure, which prevents an endless loop.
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
// Keeps commands in arrival order on one line, so a press and release before the same step both
// survive.
void Join(std::string& line, const std::string& command) {
    if (!line.empty()) line += "; ";
    line += command;
}
}  // namespace

void InputRecorder::Pointer(PointerEvent::Type type, int finger, Vec2 screen) {
    // In pixels of the screen the last screen line named, which is the window's now.
    Join(pending_, InputScript::PointerCommand(type, finger, screen));
}

void InputRecorder::KeyChange(jam::Key key, bool down) {
    std::string name = InputScript::KeyName(key);
    // A key without a script name cannot be replayed, so it is left out.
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
    // Insets are spelled out only when they differ from the typical ones for this size.
    if (insets != TypicalInsets(width, height)) own = insets;
    Join(pending_, InputScript::ScreenCommand(width, height, own));
}

// If the last written step was 10 and this is 15, it writes "wait 4 frames" for steps 11 to 14.
// Without input, lastFrame_ stays put and the gap keeps growing.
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

// Takes a count, not a step number: with input last at step 15 and 20 steps run, the wait is 4,
// for steps 16 to 19. Later calls do nothing.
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
    // A failed flush only warns, as the text has already been written in full.
    if (ok_ && ::fsync(fd_) != 0)
        Log::Warning("Recording " + path_ + " may not be on the disk yet: " + std::strerror(errno));
    if (ok_) Log::Info("Recorded " + std::to_string(framesRun) + " frames to " + path_);
}

}  // namespace jam
