#include "platform/backend/FrameLoop.h"

#include <cmath>

#include "platform/backend/InputRecorder.h"
#include "platform/device/AppEvents.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace jam {

bool FrameLoop::Run(LoopOptions& o) {
    Begin(o);
    while (Frame()) {
    }
    return End();
}

void FrameLoop::Begin(LoopOptions& o) {
    options_ = &o;
    renderer_ = &engine_.Service<Renderer>();
    input_ = &engine_.Service<Input>();
    app_ = &engine_.Service<AppEvents>();
    allWritten_ = true;
    drewLast_ = false;
    stopped_ = false;
    behind_ = 0;
    steps_ = 0;
}

bool FrameLoop::Frame() {
    if (stopped_ || !options_) return false;
    LoopOptions& o = *options_;
    Renderer& renderer = *renderer_;
    if ((o.frames >= 0 && steps_ >= o.frames) || !backend_.PumpEvents(engine_)) {
        stopped_ = true;
        return false;
    }
    int steps = 1;
    double real = backend_.NextFrameTime(engine_);
    if (!backend_.headless()) {
        // A display at 60 Hz (or 30) jitters around its interval; taken as it is, it would
        // run no step on one frame and two on the next. Within kSnap of whole steps it runs
        // exactly those.
        const double whole = std::round(real / kStep) * static_cast<double>(kStep);
        if (whole > 0 && std::abs(real - whole) < kSnap) real = whole;
        behind_ += real;
        // A hair of slack, so a display at exactly 60 Hz steps once per frame despite
        // rounding in its clock.
        steps = static_cast<int>(std::floor(behind_ / kStep + 1e-3));
        if (steps > kMaxStepsPerFrame) {
            steps = kMaxStepsPerFrame;
            behind_ = 0;
        } else {
            behind_ = std::max(0.0, behind_ - steps * static_cast<double>(kStep));
        }
        if (steps == 0) {
            // Nothing new to show: present the latest frame again, paced like any other.
            if (renderer.presenter) renderer.presenter(renderer.last());
            return true;
        }
    }
    for (int i = 0; i < steps && !stopped_; ++i) {
        if (o.frames >= 0 && steps_ >= o.frames) break;
        if (o.recorder) o.recorder->BeginStep(steps_);
        std::vector<std::string> shots;
        if (o.script) {
            shots = o.script->Advance(*input_, engine_.unscaledTime(), renderer.screenWidth,
                                      renderer.screenHeight, app_);
            if (auto size = o.script->TakeScreenRequest()) {
                if (size->insets) backend_.FixInsets(size->insets);
                backend_.Resize(engine_, size->width, size->height);
            }
        }
        if (o.beforeStep) o.beforeStep(steps_);
        // Known before stepping, so a headless run draws its final frame for the screenshot.
        const bool last = (o.frames >= 0 && steps_ + 1 >= o.frames) ||
                          (o.seconds >= 0 && engine_.unscaledTime() + kStep >= o.seconds - 1e-6) ||
                          (o.stopWhenScriptEnds && o.script && o.script->finished());
        const bool shown = !backend_.headless() && (i + 1 == steps || last);
        drewLast_ = shown || !shots.empty() || (last && !o.screenshot.empty());
        engine_.renderThisFrame = drewLast_;
        engine_.Step(kStep);
        ++steps_;
        for (auto& file : shots)
            allWritten_ = backend_.SaveScreenshot(renderer.last(), file) && allWritten_;
        // The game asked to end: the frame that asked is complete, nothing runs after it.
        if (last || Application::QuitRequested()) stopped_ = true;
        if (o.afterStep && o.afterStep(steps_ - 1)) stopped_ = true;
    }
    return !stopped_;
}

bool FrameLoop::End() {
    if (!options_) return allWritten_;
    LoopOptions& o = *options_;
    options_ = nullptr;
    stopped_ = true;
    Renderer& renderer = *renderer_;
    if (o.recorder) o.recorder->Finish(steps_);
    if (!o.screenshot.empty()) {
        // A run stopped before its first frame has nothing drawn yet.
        if (!drewLast_) {
            renderer.Collect();
            if (renderer.presenter) renderer.presenter(renderer.last());
        }
        allWritten_ = backend_.SaveScreenshot(renderer.last(), o.screenshot) && allWritten_;
    }
    engine_.renderThisFrame = false;
    return allWritten_;
}

}  // namespace jam
