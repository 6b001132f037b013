#pragma once
#include "game/flow/EventManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/Shape.h"

namespace jam::game::cars {

// A checkpoint's barrier: it swings open when any car passes any checkpoint of the level, then
// shuts again.
class CheckPointController : public Component {
public:
    static constexpr float kSwingSeconds = 0.5f;
    static constexpr float kOpenSeconds = 0.2f;

    Ref<Object> pivotTransform;
    int openings = 0;

    // How far up the bar must be for a car to drive under it (degrees; 90 is fully up).
    static constexpr float kUpDegrees = 85;

    void OpenCheckPoint();
    void CloseCheckPoint();
    // How far the bar has swung up, in degrees (0 shut, 90 open).
    float Lift() const;
    // Up and not yet on its way down.
    bool IsUp() const;
    // A car waits at the bar while it is down: it lifts for that car (no pass is counted) unless
    // it is already on its way up.
    void LiftFor();
    // A car under the bar, or about to go under it: the bar stays up at least this long.
    void HoldUp(float seconds);
    // Where the bar stands across the road: a car's body meeting this has reached it.
    Shape Bar() const;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SwingUp();
    game::flow::EventManager::HandlerId handler_ = 0;
    double risingUntil_ = -1;  // game time at which its latest swing up ends
    double closeAt_ = -1;      // ... and at which it starts down again
    double holdUntil_ = -1;    // it stays up until then for the cars under it
};

}  // namespace jam::game::cars
