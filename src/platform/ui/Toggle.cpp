/*
 * Holds an on/off state and keeps its mark, its group and its listeners in step with it. Clicks
 * and setters meet in Set, which does nothing when the state is unchanged. The mark's opacity is
 * worked out from the time of the last change, so the late update carries a fade forward.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/ToggleGroup.h"

namespace jam {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // The state is stored before the group and listeners are called, so they read the new one; by
    // the time this toggle's listeners run, the group has switched the others off.
    isOn_ = on;
    changedAt_ = Time::unscaledTime();
    ShowGraphic();
    if (on && group_) group_->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    Graphic* g = graphic.get();
    if (!g) return;
    if (toggleTransition == ToggleTransition::None || !(fadeDuration > 0)) {
        g->SetShown(isOn_);
        return;
    }
    float t =
        std::clamp(static_cast<float>(Time::unscaledTime() - changedAt_) / fadeDuration, 0.f, 1.f);
    // Turning off, 0.025 s into a 0.1 s fade, t is 0.25 and the mark is still at 0.75.
    float a = isOn_ ? t : 1 - t;
    g->SetShown(a > 0);
    g->SetTint(Color(1, 1, 1, a));
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (group_) group_->Unregister(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->Register(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->Unregister(this);
}

// The mark may have been assigned after the toggle was enabled.
void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!TakeClick()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace jam
