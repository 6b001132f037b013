#include "game/cars/CheckPointController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/board/GameSound.h"
#include "game/cars/CheckPointEvent.h"
#include "platform/tween/Tweens.h"

using jam::game::board::PlayGameSound;
using jam::game::flow::SoundName;

namespace jam::game::cars {

void CheckPointController::OnEnable() {
    if (!handler_) handler_ = SubscribeToCheckPoints(this, &CheckPointController::OpenCheckPoint);
}

void CheckPointController::OnDisable() {
    UnsubscribeFromCheckPoints(handler_);
}

void CheckPointController::OpenCheckPoint() {
    ++openings;
    SwingUp();
}

void CheckPointController::SwingUp() {
    PlayGameSound(SoundName::CheckPoint);
    Object* pivot = pivotTransform.get();
    if (!pivot) return;
    // A pass while the barrier moves swings it up again from where it is, at its usual pace
    // (a barrier already up just stays up longer): a way down still running or waiting to
    // start would fight the way up (the bar would flicker).
    Tweens::Kill(pivot);
    const float seconds = kSwingSeconds * std::max(0.f, 90 - Lift()) / 90;
    const double now = Time::time();
    risingUntil_ = now + seconds;
    // Each pass keeps it up until its own swing and wait would have ended.
    holdUntil_ = std::max(holdUntil_, now + kSwingSeconds + kOpenSeconds);
    closeAt_ = holdUntil_;
    if (seconds < 1e-3f) {
        CloseCheckPoint();
        return;
    }
    Ref<CheckPointController> self(this);
    Tweens::LocalRotate(pivot, {0, 0, -90}, seconds).OnComplete([self] {
        if (auto* c = self.get()) c->CloseCheckPoint();
    });
}

float CheckPointController::Lift() const {
    Object* pivot = pivotTransform.get();
    if (!pivot) return 90;
    const float z = pivot->transform.localEulerAngles().z;
    return std::min(std::fabs(z), std::fabs(360 - z));
}

bool CheckPointController::IsUp() const {
    return Lift() >= kUpDegrees && (!pivotTransform || Time::time() < closeAt_);
}

void CheckPointController::LiftFor() {
    Object* pivot = pivotTransform.get();
    if (!pivot || IsUp() || Time::time() < risingUntil_) return;
    SwingUp();
}

Shape CheckPointController::Bar() const {
    const Transform& t = transform();
    const Vec3 f = t.forward();
    const float yaw = std::atan2(f.x, f.z);
    // As wide as the road's asphalt: a car waiting at the lot's edge beside it is not under it.
    return Shape::Box(t.position(), {4.75f, 6, 0.5f}, std::cos(yaw), std::sin(yaw));
}

void CheckPointController::HoldUp(float seconds) {
    const double now = Time::time();
    holdUntil_ = std::max(holdUntil_, now + seconds);
    // Up and waiting to come down: it comes down later.
    if (pivotTransform && now >= risingUntil_ && now < closeAt_ && closeAt_ < holdUntil_ - 0.05) {
        Tweens::Kill(pivotTransform.get());
        CloseCheckPoint();
    }
}

void CheckPointController::CloseCheckPoint() {
    const double now = Time::time();
    const double delay = std::max<double>(kOpenSeconds, holdUntil_ - now);
    closeAt_ = now + delay;
    if (Object* pivot = pivotTransform.get())
        Tweens::LocalRotate(pivot, {0, 0, 0}, kSwingSeconds).SetDelay(static_cast<float>(delay));
}

}  // namespace jam::game::cars
