/*
 * Decides whether a car could drive out by casting rays from its front and back faces and reading
 * the tags they meet. isPathClear runs Look once each way and stores the results in the public
 * flags, which stay as they were until it is called again.
 */
#include "game/cars/CollisionDetection.h"

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace jam::game::cars {

namespace {
// The five ray origins across a car's face, on its right and up axes.
template <class Fn>
void ForEachRay(const Transform& t, Vec3 center, float width, float height, Vec3 direction,
                Fn&& fn) {
    // With the centre at zero, width 3 and height 2, the rays start 1.5 to either side and 1 above
    // and below, plus one in the middle. A ray that meets nothing makes no call.
    Vec3 r = t.right(), u = t.up(), p = t.position();
    const float hw = width / 2, hh = height / 2;
    const float offsets[5][2] = {{center.x - hw, center.y + hh},
                                 {center.x + hw, center.y + hh},
                                 {center.x - hw, center.y - hh},
                                 {center.x + hw, center.y - hh},
                                 {center.x, center.y}};
    Vec3 dir = direction.Normalized();
    for (auto& o : offsets) {
        auto hit = Physics::Raycast({p + r * o[0] + u * o[1], dir}, Physics::kInfinity,
                                    LayerMask::kAll, true);
        if (hit && hit->object) fn(hit->object->tag);
    }
}
}  // namespace

bool CollisionDetection::AnyRayHitsTag(Vec3 direction, const std::string& tag) const {
    bool any = false;
    ForEachRay(transform(), Center, width, height, direction,
               [&](const std::string& t) { any = any || t == tag; });
    return any;
}

// Several flags can be set at once, since each ray may meet something different.
CollisionDetection::Seen CollisionDetection::Look(Vec3 direction) const {
    Seen s;
    ForEachRay(transform(), Center, width, height, direction, [&](const std::string& t) {
        s.car = s.car || t == "Car";
        s.path = s.path || t == "PathTrigger";
        s.hurdle = s.hurdle || t == "Obstacle";
    });
    return s;
}

bool CollisionDetection::isPathClear() {
    // Nothing moves while the rays are cast: bring the volumes up to date once for all ten.
    auto& world = GetPhysicsWorld();
    // Automatic syncing is off only while the rays are cast, and the earlier setting is put back
    // afterwards, whatever it was.
    const bool autoSync = world.autoSyncTransforms;
    world.SyncTransforms();
    world.autoSyncTransforms = false;
    Vec3 f = transform().forward();
    Seen ahead = Look(f), behind = Look(f * -1.f);
    world.autoSyncTransforms = autoSync;
    isCarInFront = ahead.car;
    isPathInFront = ahead.path;
    isHurdlerInFront = ahead.hurdle;
    isCarInBack = behind.car;
    isPathInBack = behind.path;
    isHurdlerInBack = behind.hurdle;
    // One ray on a car or obstacle is enough to block a way, while one ray on a path trigger is
    // enough to open it if nothing blocks.
    canGoForward = !isCarInFront && !isHurdlerInFront && isPathInFront;
    canGoReverse = !isCarInBack && !isHurdlerInBack && isPathInBack;
    isPathClearToGo = canGoForward || canGoReverse;
    return isPathClearToGo;
}

}  // namespace jam::game::cars
