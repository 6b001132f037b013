/*
 * Keeps two objects in step with a toggle: Awake finds the toggle and subscribes to its changes,
 * and enabling, starting and each change all end in Refresh.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"
#include "ui/UiBehaviours.h"

namespace jam::game::cars {

// Shows one object while its toggle is on and another while it is off.
class ToggleHandler : public jam::Component {
public:
    jam::Ref<jam::Toggle> valueToggle;
    jam::Ref<jam::Object> onObject, offObject;

    void Awake() override {
        valueToggle = GetComponent<jam::Toggle>();
        jam::Ref<ToggleHandler> self(this);
        // The handler holds a Ref and tests it, so a change raised after this component is gone
        // does nothing.
        if (auto* t = valueToggle.get())
            t->onValueChanged.Add([self](bool) {
                if (auto* h = self.get()) h->Refresh();
            });
    }
    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }

    void Refresh() {
        // A missing toggle counts as off.
        jam::ui::ShowForToggle(valueToggle && valueToggle->isOn(), onObject.get(), offObject.get());
    }
};

}  // namespace jam::game::cars
