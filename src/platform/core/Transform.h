#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace jam {

class Object;

// Position, rotation and scale of an object relative to its parent; world values are derived
// through the parent chain on demand.
class Transform {
public:
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    explicit Transform(Object* owner) : owner_(owner) {}
    Object& object() const { return *owner_; }
    Transform* parent() const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    void LookAt(Vec3 worldTarget);
    void Rotate(Vec3 eulerDegrees) { localRotation = localRotation * Quat::Euler(eulerDegrees); }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

private:
    Object* owner_;
};

}  // namespace jam
