#include "platform/ui/Toggle.h"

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
    isOn_ = on;
    ShowGraphic();
    if (on && group_) group_->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetShown(isOn_);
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
