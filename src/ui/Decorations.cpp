/*
 * Small effects that run by themselves on interface objects: some advance a value each frame, one
 * chains delayed calls, and one starts an endless tween.
 */
#include "ui/Decorations.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/math/Quat.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIFade.h"

namespace jam::ui {

void FadeInOut::Update() {
    auto* g = GetComponent<jam::CanvasGroup>();
    if (!g) return;
    float step = jam::Time::deltaTime() * TimeScale;
    float a = g->alpha + (fadingIn ? step : -step);
    // The direction turns before the clamp, so an overshoot to 1.02 is stored as 1 and falls from
    // the next frame on.
    if (a >= 1.f) fadingIn = false;
    if (a <= 0.f) fadingIn = true;
    g->alpha = std::clamp(a, 0.f, 1.f);
}

void FadeInOutAdvanced::Start() {
    Invoke(StartDelay, [this] { Show(); });
}

void FadeInOutAdvanced::Show() {
    if (auto* f = GetComponent<UIFade>()) f->FadeIn();
    Invoke(VisibleDuration, [this] { Hide(); });
}

void FadeInOutAdvanced::Hide() {
    if (auto* f = GetComponent<UIFade>()) f->FadeOut();
    ++cycles;
    // Counted after hiding, so even a Count of 0 gives one showing. With 2, the first hide leads
    // to another show and the second ends it. Both waits of FadeDuration leave the fade-out time
    // to finish.
    if (cycles < Count)
        Invoke(FadeDuration, [this] { Show(); });
    else if (SelfDestructAfter)
        jam::Object::Destroy(&object(), FadeDuration);
}

void RotateLoop::Update() {
    float d = Speed * jam::Time::deltaTime();
    jam::Vec3 e{RotateX ? d : 0.f, RotateY ? d : 0.f, RotateZ ? d : 0.f};
    auto& t = object().transform;
    t.localRotation = t.localRotation * jam::Quat::Euler(e);
}

float ScaleUpDown::PingPong(float t, float length) {
    if (length <= 0) return 0;
    // A triangle wave: for length 1, t = 1.5 gives 1 - |1.5 - 1| = 0.5. fmod keeps the sign of t,
    // so a negative rest is moved up one period.
    float m = std::fmod(t, 2 * length);
    if (m < 0) m += 2 * length;
    return length - std::abs(m - length);
}

void ScaleUpDown::Update() {
    float s = targetScale + PingPong(static_cast<float>(jam::Time::time()) * scalingSpeed, length);
    object().transform.localScale = {s, s, s};
}

void RotationToandFro::Start() {
    jam::Tweens::LocalRotate(&object(), Rotation, AnimationTime)
        .SetEase(jam::Ease::InOutCubic)
        .SetLoops(-1, jam::LoopType::Yoyo);
}

}  // namespace jam::ui
