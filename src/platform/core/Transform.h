#pragma once
#include <cstdint>

#include "platform/core/Watched.h"
#include "platform/math/Affine.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace jam {

class Object;

// Position, rotation and scale of an object relative to its parent. The world matrix and
// rotation are cached: assigning a local value (or reparenting) marks this transform and
// everything below it stale, and the next world query recomputes only what is stale. Each
// change gives the transform a new version(), so a cache elsewhere (physics) can tell in O(1)
// whether an object moved.
class Transform {
    void Changed();  // a local value or the parent changed

public:
    Watched<Vec3, Transform, &Transform::Changed> localPosition{this, Vec3{}};
    Watched<Quat, Transform, &Transform::Changed> localRotation{this, Quat{}};
    Watched<Vec3, Transform, &Transform::Changed> localScale{this, Vec3{1, 1, 1}};

    explicit Transform(Object* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    Object& object() const { return *owner_; }
    Transform* parent() const;

    Vec3 position() const { return World().translation(); }
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    // The scale along the object's own axes in the world (exact without shear; with a
    // non-uniform scale under a rotated parent, the nearest axis-aligned scale).
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }

    const Affine& localToWorld() const { return World(); }
    Vec3 TransformPoint(Vec3 local) const { return World().Point(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    void LookAt(Vec3 worldTarget);
    void Rotate(Vec3 eulerDegrees) { localRotation = localRotation * Quat::Euler(eulerDegrees); }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    // Changes whenever this transform's world values may have changed; never repeats.
    uint64_t version() const { return version_; }
    // The newest version given to any transform: unchanged means nothing moved anywhere.
    static uint64_t LatestVersion() { return latest_; }

private:
    friend class Object;
    const Affine& World() const {
        if (stale_) Recompute();
        return world_;
    }
    void Recompute() const;

    Object* owner_;
    mutable Affine world_;
    mutable Quat worldRotation_;
    mutable bool stale_ = true;
    uint64_t version_ = ++latest_;
    static inline uint64_t latest_ = 0;
};

}  // namespace jam
