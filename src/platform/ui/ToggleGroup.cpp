/*
 * Enforces the one-at-a-time rule over a list of registered toggles. A toggle that turns on
 * reports here, and the others are switched off through their own setters, so their listeners run
 * too. Registration order decides which toggle counts as the active one.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace jam {

void ToggleGroup::Register(Toggle* t) {
    if (!t) return;
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // References whose toggle is gone are swept out in the same pass.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // SetIsOn runs listeners, which may register or unregister toggles; walking a copy keeps the
    // iterators valid.
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;  // so the last one may go off too
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

// With several on, the earliest registered stays on; with none on, the first enabled one is turned
// on unless the group may be empty.
void ToggleGroup::EnsureValidState() {
    Toggle* first = ActiveToggle();
    if (!first) {
        if (allowSwitchOff) return;
        for (auto& r : toggles_)
            if (Toggle* t = r.get(); t && t->isActiveAndEnabled()) {
                t->SetIsOn(true);
                return;
            }
        return;
    }
    NotifyToggleOn(first);
}

}  // namespace jam
