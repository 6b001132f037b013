#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/InputScript.h"

namespace jam {

// Writes what a player does in a window as an input script that `--headless --script FILE`
// replays step for step: the start lines first (seed, wall clock, screen, scene, saved
// progress), then every frame that had input as one line (its commands joined with ';'),
// with `wait N frames` between them, counted in the loop's fixed steps. Coordinates are the
// window's own pixels (the script's screen is the window's), so a replay on a screen of that
// size gets them bit for bit.
//
// The file is written as the session goes: each frame's line goes to the file in one write
// the moment its step runs, so a crash or a killed process leaves every frame up to the last
// one whole. Finish adds the wait up to the last frame and syncs the file to the disk.
class InputRecorder {
public:
    // Creates (or empties) `path` and writes the start lines; null with the reason in `why`
    // when it cannot. `origin` is the first comment line (what recorded the session).
    static std::unique_ptr<InputRecorder> Open(
        const std::string& path, const ScriptStart& start, std::string* why,
        const std::string& origin = "A session recorded in a window");
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // What the window fed to the engine since the last step, in order. Positions are pixels of
    // the screen as the last Screen call gave it.
    void Pointer(PointerEvent::Type type, int finger, Vec2 screen);
    void KeyChange(jam::Key key, bool down);
    void Focus(bool foreground);
    // The screen as the window sees it now; a change is written as a `screen` line, with the
    // insets when a headless replay would not give that screen the same ones.
    void Screen(int width, int height, ScreenInsets insets = {});

    // The loop is about to run step `frame` (0 for the first): what was noted belongs to it.
    void BeginStep(int64_t frame);
    // The session ended after `framesRun` steps.
    void Finish(int64_t framesRun);

    const std::string& path() const { return path_; }
    bool ok() const { return ok_; }

private:
    InputRecorder() = default;
    void Write(const std::string& text);

    std::string path_;
    int fd_ = -1;
    bool ok_ = true, finished_ = false;
    std::string pending_;  // commands of the coming step, joined with "; "
    int width_ = 0, height_ = 0;
    ScreenInsets insets_;
    int64_t lastFrame_ = -1;  // the last step written
};

}  // namespace jam
