/*
 * Each frame matches the look to its group, touching it only on a change; with no group set, the
 * look is hidden.
 */
#include "game/cars/LockedSlotsBadge.h"

#include "platform/core/Object.h"

namespace jam::game::cars {

void LockedSlotsBadge::Update() {
    auto* l = look.get();
    if (!l) return;
    const bool locked = group && !group->activeSelf();
    if (l->activeSelf() != locked) l->SetActive(locked);
}

}  // namespace jam::game::cars
