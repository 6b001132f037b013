#pragma once
#include "platform/core/Engine.h"

namespace jam {

// Frame pacing asked for by the game; the windowed backend reads it every frame, so a change
// applies on the next frame. Headless runs ignore it and step a fixed 1/60 s.
class DisplaySettings : public EngineService {
public:
    // 0: no vertical sync, 1: every refresh, 2: every second refresh.
    int vSyncCount = 1;
    // Frames per second the loop never exceeds; 0 or less: no cap beyond vertical sync.
    int targetFrameRate = 60;
};

inline DisplaySettings& GetDisplaySettings() {
    return Engine::Current().Service<DisplaySettings>();
}

}  // namespace jam
