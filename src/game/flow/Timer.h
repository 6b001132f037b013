#pragma once
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace jam::game::flow {

// A countdown in seconds of scaled game time. `timeout` means both "paused" and "expired": the
// countdown only runs while it is false. The frame in which the remaining time reaches zero
// still reports a change; the expiry is reported on the following frame.
class Timer : public jam::Component {
public:
    float startTime = 1.0f;  // full length of the current countdown, seconds
    float timer = 0;         // remaining, seconds; never below 0
    bool timeout = true;
    bool loop = false;      // after expiry, start again from startTime
    bool autoStart = true;  // when the component starts, run from startTime
    float timeElapsed = 0;  // minutes

    jam::CallbackList OnTimeChanged;
    jam::CallbackList OnTimeout;

    void InitTimer(float timeInSeconds);   // set, not running
    void StartTimer(float timeInSeconds);  // set and running
    void RestartTimer();
    void ResumeTimer() { timeout = false; }
    void PauseTimer() { timeout = true; }
    bool isTimedOut() const { return timeout; }

    // 1 - remaining / full length; a countdown of no length counts as fully elapsed.
    float GetTimeElapsedPercentage() const;
    // "mm:ss", each at least two digits: 65.9 s shows 01:05, one hour 60:00.
    std::string GetFormatedTime() const;

    void Start() override;
    void Update() override;
};

}  // namespace jam::game::flow
