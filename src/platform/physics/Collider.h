#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Watched.h"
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
    // Tells the physics world that the volume's fields changed (assigning them does this).
    void ShapeChanged();

    Watched<Vec3, Collider, &Collider::ShapeChanged> center{this, Vec3{}};  // in local space
    bool isTrigger = false;
    // A tap area: only the pointer's ray meets it (PointerRaycast); every other query and the
    // trigger pass go by it, so a piece can take presses over more than its body.
    bool pointerOnly = false;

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

private:
    friend class PhysicsWorld;
    int slot_ = -1;
    uint32_t id_ = 0;
};

}  // namespace jam
