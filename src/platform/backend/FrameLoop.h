#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/ScriptPlayer.h"

namespace jam {

struct LoopOptions {
    int64_t frames = -1;  // stop after this many frames; negative: no limit
    double seconds = -1;  // stop once the engine's unscaled clock reaches this; negative: no limit
    std::string screenshot;  // PNG of the last frame, written after the loop
    std::unique_ptr<ScriptPlayer> script;
    bool stopWhenScriptEnds = false;
};

// Runs frames until a limit, the end of the script (when asked), the user closing the window
// or the game calling Application::Quit, then
// writes the final screenshot. Headless frames are drawn only when a screenshot needs them.
class FrameLoop {
public:
    FrameLoop(Engine& engine, Backend& backend) : engine_(engine), backend_(backend) {}
    // Returns false when a screenshot could not be written.
    bool Run(LoopOptions& options);

private:
    Engine& engine_;
    Backend& backend_;
};

}  // namespace jam
