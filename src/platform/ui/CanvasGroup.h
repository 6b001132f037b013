#pragma once
#include "platform/core/Component.h"

namespace jam {

// Fades and gates a whole subtree. Nested groups multiply their alpha and AND their flags.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;    // controls below react to the pointer
    bool blocksRaycasts = true;  // graphics below can be hit; off lets the pointer through

    // The combined values of this object's groups and every group above it.
    static float AlphaAt(const Object& o);
    static bool InteractableAt(const Object& o);
    static bool BlocksRaycastsAt(const Object& o);
};

}  // namespace jam
