#include "platform/core/Transform.h"

#include "platform/core/Object.h"

namespace jam {

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    localRotation = p ? p->rotation().Inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 v = position() + rotation() * Vec3::Scale(lossyScale(), local);
    return v;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 d = rotation().Inverse() * (world - position());
    Vec3 s = lossyScale();
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::LookAt(Vec3 worldTarget) {
    Vec3 f = worldTarget - position();
    if (f.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(f));
}

}  // namespace jam
