/*
 * Ties a collider to the physics world: enabling registers it, disabling unregisters it, and a
 * changed field marks its slot dirty.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

namespace jam {

Body* Collider::attachedBody() const {
    return object().GetComponentInParent<Body>();
}

Bounds Collider::bounds() const {
    Shape s = WorldShape();
    return Bounds::FromMinMax(s.lo, s.hi);
}

int Collider::EffectiveLayer() const {
    int l = object().layer;
    // Layers outside the range become 0, not the nearest valid one: 40 gives 0, not 31.
    return l >= 0 && l < 32 ? l : 0;
}

void Collider::ShapeChanged() {
    // slot_ starts at -1, so fields set before the first registration have nothing to mark.
    if (slot_ < 0) return;
    if (auto* w = Engine::Current().FindService<PhysicsWorld>()) w->MarkDirty(slot_);
}

void Collider::OnEnable() {
    int l = object().layer;
    if (l < 0 || l >= 32)
        Log::Warning("Collider on '" + object().name + "' has layer " + std::to_string(l) +
                     " outside 0..31; it is treated as layer 0");
    GetPhysicsWorld().Register(this);
}

void Collider::OnDisable() {
    if (auto* w = Engine::Current().FindService<PhysicsWorld>()) w->Unregister(this);
}

}  // namespace jam
