#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam::game::board {

// The vehicle's animation controller: the "Close" parameter shows the closed roof and hides
// the open seats' frame.
class VehicleAnimator : public jam::Component {
public:
    jam::Ref<jam::Object> closedLook;
    jam::Ref<jam::Object> openLook;
    bool closed = false;

    void SetBool(const std::string& name, bool value) {
        if (name != "Close") return;
        closed = value;
        if (auto* c = closedLook.get()) c->SetActive(value);
        if (auto* o = openLook.get()) o->SetActive(!value);
    }
};

}  // namespace jam::game::board
