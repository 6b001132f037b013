#pragma once
#include "platform/core/CallbackList.h"
#include "platform/ui/Selectable.h"

namespace jam {

class ToggleGroup;

// An on/off switch: a click flips it, graphic shows while it is on. In a group, turning one on
// turns the others off, and the one that is on cannot be clicked off unless the group allows.
// With the Fade transition the mark fades in or out over fadeDuration instead of switching.
class Toggle : public Selectable {
public:
    enum class ToggleTransition { None, Fade };

    CallbackList1<bool> onValueChanged;
    Ref<Graphic> graphic;
    ToggleTransition toggleTransition = ToggleTransition::None;
    float fadeDuration = 0.1f;  // seconds

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    double changedAt_ = -1e9;  // unscaled time of the last change, for the fade
    Ref<ToggleGroup> group_;
};

}  // namespace jam
