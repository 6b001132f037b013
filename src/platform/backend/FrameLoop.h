#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/ScriptPlayer.h"

namespace jam {

class AppEvents;
class Input;
class InputRecorder;
class Renderer;

struct LoopOptions {
    int64_t frames = -1;  // stop after this many steps; negative: no limit
    double seconds = -1;  // stop once the engine's unscaled clock reaches this; negative: no limit
    std::string screenshot;  // PNG of the last frame, written after the loop
    std::unique_ptr<ScriptPlayer> script;
    bool stopWhenScriptEnds = false;
    InputRecorder* recorder = nullptr;  // told of every step, so a window's input lands on it
    // Called with the step's number just before it runs, after the script's input for it was
    // pushed (a tool adds its own input here).
    std::function<void(int64_t step)> beforeStep;
    // Called after each step; true ends the loop after that step (a tool's own limit).
    std::function<bool(int64_t step)> afterStep;
};

// Runs the engine in fixed steps of 1/60 s, headless or in a window, until a limit, the end of
// the script (when asked), the user closing the window or the game calling Application::Quit,
// then writes the final screenshot. A window runs as many steps as the real time since its last
// display frame holds (none on a fast display, which shows the latest frame again; at most
// kMaxStepsPerFrame after a stall, the rest of the stall is dropped; a frame time within kSnap
// of whole steps counts as those, so a jittery 60 Hz display steps once a frame) and draws the
// last one;
// the input it gathered reaches the first. So a window and a headless replay of its input step
// alike. Headless frames are drawn only when a screenshot needs them.
class FrameLoop {
public:
    static constexpr float kStep = 1.f / 60.f;
    static constexpr int kMaxStepsPerFrame = 5;
    static constexpr double kSnap = 0.0006;  // seconds

    FrameLoop(Engine& engine, Backend& backend) : engine_(engine), backend_(backend) {}
    // Returns false when a screenshot could not be written.
    bool Run(LoopOptions& options);
    // The same loop for a host that owns the frames and calls back once per display frame (a
    // browser's animation frames): Begin, then Frame on each callback until it returns false,
    // then End, which writes the final screenshot and returns what Run would. `options` must
    // outlive the loop.
    void Begin(LoopOptions& options);
    bool Frame();
    bool End();
    // Steps run by the last Run (or since Begin).
    int64_t stepsRun() const { return steps_; }

private:
    Engine& engine_;
    Backend& backend_;
    LoopOptions* options_ = nullptr;
    Renderer* renderer_ = nullptr;
    Input* input_ = nullptr;
    AppEvents* app_ = nullptr;
    int64_t steps_ = 0;
    bool allWritten_ = true;
    bool drewLast_ = false;
    bool stopped_ = false;
    double behind_ = 0;  // real time the window has shown but not yet stepped
};

}  // namespace jam
