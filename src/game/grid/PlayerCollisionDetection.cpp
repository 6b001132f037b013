/*
 * Casts five parallel rays forward, from the corners and centre of a rectangle in the object's own
 * right and up axes, and reports the way blocked once one meets an object tagged "Player". Other
 * hits leave it clear.
 */
#include "game/grid/PlayerCollisionDetection.h"

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

namespace jam::game::grid {

bool PlayerCollisionDetection::isPathClear() {
    const jam::Transform& t = transform();
    const jam::Vec3 forward = t.forward(), right = t.right(), up = t.up();
    const jam::Vec3 base = t.position();
    const float hw = width * 0.5f, hh = height * 0.5f;
    // With Center (0, 0), width 2 and height 4, the corners are (±1, ±2).
    const jam::Vec2 offsets[] = {{Center.x - hw, Center.y - hh},
                                 {Center.x + hw, Center.y - hh},
                                 {Center.x - hw, Center.y + hh},
                                 {Center.x + hw, Center.y + hh},
                                 {Center.x, Center.y}};
    isPlayerInFront = false;
    for (jam::Vec2 o : offsets) {
        jam::Ray ray{base + right * o.x + up * o.y, forward};
        auto hit = jam::Physics::Raycast(ray, Distance);
        if (hit && hit->object && hit->object->tag == "Player") {
            isPlayerInFront = true;
            break;
        }
    }
    canGoForward = isPathClearToGo = !isPlayerInFront;
    return isPathClearToGo;
}

}  // namespace jam::game::grid
