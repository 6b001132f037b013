#pragma once
#include "platform/core/CallbackList.h"
#include "platform/ui/Selectable.h"

namespace jam {

// Fires onClick once for a press and release over it while it is interactable.
class Button : public Selectable {
public:
    CallbackList onClick;
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace jam
