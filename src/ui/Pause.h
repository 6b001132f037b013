#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace jam::ui {

// One pause rule for every view that pauses the game (pause screen, exit dialogue, rating
// dialogue, fail screens): the game runs at the paused time scale while any of them is open.
// The first hold remembers the time scale it found and the last release gives it back, so
// closing one view never un-pauses another and a dialogue never leaves the game slowed.
class Pause : public EngineService {
public:
    static constexpr float kPausedTimeScale = 0.01f;

    static void Hold(const void* holder, float pausedTimeScale = kPausedTimeScale);
    static void Release(const void* holder);
    static bool Held();
    // Leaving the scene: every hold is dropped and the game runs at normal speed again.
    static void Clear();

private:
    static Pause& Self();
    std::vector<const void*> holders_;
    float found_ = 1;
};

// Holds the pause while its object is active.
class PausingView : public Component {
public:
    float PausedTimeScale = Pause::kPausedTimeScale;
    void OnEnable() override { Pause::Hold(this, PausedTimeScale); }
    void OnDisable() override { Pause::Release(this); }
};

}  // namespace jam::ui
