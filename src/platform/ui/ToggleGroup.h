#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {

class Toggle;

// Keeps at most one of its toggles on; unless allowSwitchOff, exactly one once it starts.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);  // turns the others off, telling their listeners
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;  // the first one on, or null
    void SetAllTogglesOff();
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace jam
