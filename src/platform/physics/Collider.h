#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Shape.h"

namespace jam {

class Body;

// A volume that ray casts and trigger volumes can meet. Its layer is its object's layer
// (0..31); it takes part while the component is enabled and its object active. Fields may be
// changed at any time; queries see the change (see PhysicsWorld::autoSyncTransforms).
class Collider : public Component {
public:
    Vec3 center{};  // offset in the object's local space
    bool isTrigger = false;

    // The Body on this object or the nearest ancestor, or null.
    Body* attachedBody() const;
    // World-aligned bounding box of the current volume.
    Bounds bounds() const;
    Vec3 ClosestPointOnBounds(Vec3 p) const { return bounds().ClosestPoint(p); }
    // Its layer clamped to 0..31 (an out-of-range layer was reported when it was enabled).
    int EffectiveLayer() const;

    // The current world volume, computed from the transform.
    virtual Shape WorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Size values that change the volume: the box size or the sphere radius.
    virtual Vec3 ShapeParams() const = 0;

private:
    friend class PhysicsWorld;
    int slot_ = -1;
    uint32_t id_ = 0;
};

}  // namespace jam
