/*
 * Counts a length of time down to zero, one frame's delta per Update, and invokes callbacks on
 * change and on expiry. Setting a countdown writes startTime and timer together, so a restart, a
 * loop and the elapsed fraction all measure against the same length. The timeout flag gates
 * Update: InitTimer leaves it set, StartTimer clears it.
 */
#include "game/flow/Timer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"

namespace jam::game::flow {

void Timer::InitTimer(float timeInSeconds) {
    startTime = timer = std::max(0.f, timeInSeconds);
    timeout = true;
}

void Timer::StartTimer(float timeInSeconds) {
    startTime = timer = std::max(0.f, timeInSeconds);
    timeout = false;
}

void Timer::RestartTimer() {
    timeout = false;
    timer = startTime;
}

float Timer::GetTimeElapsedPercentage() const {
    // The negated test turns away a NaN length as well as zero, so the division below has a
    // positive divisor.
    if (!(startTime > 0)) return 1.f;
    return 1.f - timer / startTime;
}

std::string Timer::GetFormatedTime() const {
    const double t = std::max(0.0, static_cast<double>(timer));
    const long long minutes = static_cast<long long>(std::floor(t / 60.0));
    const long long seconds = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, seconds);
    return buf;
}

void Timer::Start() {
    if (autoStart) {
        timeout = false;
        timer = startTime;
    }
}

void Timer::Update() {
    if (timer > 0 && !timeout) {
        timer = std::max(timer - jam::Time::deltaTime(), 0.f);
        OnTimeChanged.Invoke();
    } else if (timer <= 0 && !timeout) {
        timeout = true;
        timer = 0;
        OnTimeout.Invoke();
        if (loop) {
            timeout = false;
            timer = startTime;
        }
    }
    // Divided into minutes: startTime 90 with timer 30 gives 1.
    timeElapsed = (startTime - timer) / 60.f;
}

}  // namespace jam::game::flow
