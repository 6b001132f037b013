#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::shell {

// What each graphics level of the settings screen's picker adds to the game's look, from 0
// "Very Low" (the first start's level, the game's plain look) to 5 "Ultra"; each level keeps
// everything of the one below it.
struct GraphicsLevel {
    int confettiFlakes;   // flakes over a won level
    bool confettiFalls;   // they drift down and turn instead of hanging still
    bool playShine;       // a band of light sweeps across the main menu's Play
    bool panelShadows;    // dialogues' panels cast a soft shadow
    int targetFrameRate;  // frames a second; -1: as many as the display shows
};

namespace GraphicsQuality {
const GraphicsLevel& Of(int level);  // clamped to the levels there are
const GraphicsLevel& Now();          // the device's level now
// The frame rate a level plays at: the gameplay settings' own, or the display's at Ultra.
int FrameRateFor(int level);
// The level just chosen: its frame rate applies at once, the looks follow on screen.
void Apply(int level);
}  // namespace GraphicsQuality

// Switches a component on only from a graphics level up, following the picker at once.
class GraphicsGate : public Component {
public:
    int from = 0;
    Ref<Component> target;
    void Awake() override { LateUpdate(); }
    void LateUpdate() override;
};

// The flakes over a won level (its children): as many as the graphics level shows, still or
// drifting down and turning on real time (the game is slowed behind the completion screen).
class ConfettiFlakes : public Component {
public:
    float fallSpeed = 260;  // canvas units a second
    float top = 960, bottom = -960;
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<float> startY_;
};

}  // namespace jam::shell
