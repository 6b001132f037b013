/*
 * Combines the enabled CanvasGroups on an object and its ancestors into one alpha or flag, worked
 * out afresh on each call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Object.h"

namespace jam {

namespace {
// Starts at the object itself; a disabled group counts as absent.
template <class Fn>
void ForEachGroup(const Object& o, Fn&& fn) {
    // Asked every frame by every control: walk the components without collecting them.
    for (const Object* p = &o; p; p = p->parent())
        for (auto& c : p->components())
            if (auto* g = Object::Cast<CanvasGroup>(c.get()); g && g->enabled()) fn(*g);
}
}  // namespace

// Without groups the result is 1; alpha 0.5 inside 0.5 gives 0.25.
float CanvasGroup::AlphaAt(const Object& o) {
    float a = 1;
    ForEachGroup(o, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const Object& o) {
    bool v = true;
    ForEachGroup(o, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::BlocksRaycastsAt(const Object& o) {
    bool v = true;
    ForEachGroup(o, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

}  // namespace jam
