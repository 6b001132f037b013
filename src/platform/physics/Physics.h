#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Vec.h"
#include "platform/physics/LayerMask.h"

namespace jam {

class Collider;
class Object;

struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;  // the collider's object
    Vec3 point;
    float distance = 0;
    Vec3 normal;
};

// Queries against the colliders of the current engine. Results hold raw pointers that are valid
// for the current frame only. A ray never hits a volume it starts inside; trigger volumes are
// skipped unless includeTriggers is set.
namespace Physics {
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                  uint32_t layerMask = LayerMask::kAll,
                                  bool includeTriggers = false);
// What a pointer's ray through the screen meets first: a collider on any layer but "Ignore
// Raycast", trigger volumes and tap areas (Collider::pointerOnly) included.
std::optional<RaycastHit> PointerRaycast(const Ray& ray);
// Every hit along the ray, nearest first (equal distances in the order the colliders were
// enabled).
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                   uint32_t layerMask = LayerMask::kAll,
                                   bool includeTriggers = false);
// Colliders overlapping an upright cylinder of the radius (the y extent is center.y ± radius),
// in the order they were enabled.
std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                     uint32_t layerMask = LayerMask::kAll,
                                     bool includeTriggers = false);
// Colliders overlapping a box turned by yawDegrees about y.
std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, float yawDegrees = 0,
                                  uint32_t layerMask = LayerMask::kAll,
                                  bool includeTriggers = false);
// Brings every collider's volume up to date with its transform now.
void SyncTransforms();
}  // namespace Physics

}  // namespace jam
