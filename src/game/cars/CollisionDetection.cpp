#include "game/cars/CollisionDetection.h"

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

namespace jam::game::cars {

bool CollisionDetection::AnyRayHitsTag(Vec3 direction, const std::string& tag) const {
    const Transform& t = transform();
    Vec3 r = t.right(), u = t.up(), p = t.position();
    const float hw = width / 2, hh = height / 2;
    const float offsets[5][2] = {{Center.x - hw, Center.y + hh},
                                 {Center.x + hw, Center.y + hh},
                                 {Center.x - hw, Center.y - hh},
                                 {Center.x + hw, Center.y - hh},
                                 {Center.x, Center.y}};
    Vec3 dir = direction.Normalized();
    for (auto& o : offsets) {
        Ray ray{p + r * o[0] + u * o[1], dir};
        auto hit = Physics::Raycast(ray, Physics::kInfinity, LayerMask::kAll, true);
        if (hit && hit->object && hit->object->tag == tag) return true;
    }
    return false;
}

bool CollisionDetection::isPathClear() {
    Vec3 f = transform().forward(), b = f * -1.f;
    isCarInFront = AnyRayHitsTag(f, "Car");
    isPathInFront = AnyRayHitsTag(f, "PathTrigger");
    isHurdlerInFront = AnyRayHitsTag(f, "Obstacle");
    isCarInBack = AnyRayHitsTag(b, "Car");
    isPathInBack = AnyRayHitsTag(b, "PathTrigger");
    isHurdlerInBack = AnyRayHitsTag(b, "Obstacle");
    canGoForward = !isCarInFront && !isHurdlerInFront && isPathInFront;
    canGoReverse = !isCarInBack && !isHurdlerInBack && isPathInBack;
    isPathClearToGo = canGoForward || canGoReverse;
    return isPathClearToGo;
}

}  // namespace jam::game::cars
