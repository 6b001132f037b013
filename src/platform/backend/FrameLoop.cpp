#include "platform/backend/FrameLoop.h"

#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace jam {

bool FrameLoop::Run(LoopOptions& o) {
    Renderer& renderer = engine_.Service<Renderer>();
    Input& input = engine_.Service<Input>();
    bool allWritten = true;
    bool drewLast = false;
    for (int64_t frame = 0;; ++frame) {
        if (o.frames >= 0 && frame >= o.frames) break;
        if (!backend_.PumpEvents(engine_)) break;
        float dt = backend_.NextFrameTime(engine_);
        std::vector<std::string> shots;
        if (o.script)
            shots = o.script->Advance(input, engine_.unscaledTime(), renderer.screenWidth,
                                      renderer.screenHeight);

        // Known before stepping, so a headless run draws its final frame for the screenshot.
        bool last = (o.frames >= 0 && frame + 1 >= o.frames) ||
                    (o.seconds >= 0 && engine_.unscaledTime() + dt >= o.seconds - 1e-6) ||
                    (o.stopWhenScriptEnds && o.script && o.script->finished());
        drewLast = !backend_.headless() || !shots.empty() || (last && !o.screenshot.empty());
        engine_.renderThisFrame = drewLast;
        engine_.Step(dt);
        for (auto& file : shots)
            allWritten = backend_.SaveScreenshot(renderer.last(), file) && allWritten;
        if (last) break;
        // The game asked to end: the frame that asked is complete, nothing runs after it.
        if (Application::QuitRequested()) break;
    }
    if (!o.screenshot.empty()) {
        // A run stopped before its first frame has nothing drawn yet.
        if (!drewLast) {
            renderer.Collect();
            if (renderer.presenter) renderer.presenter(renderer.last());
        }
        allWritten = backend_.SaveScreenshot(renderer.last(), o.screenshot) && allWritten;
    }
    engine_.renderThisFrame = false;
    return allWritten;
}

}  // namespace jam
