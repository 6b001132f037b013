#include "platform/core/Transform.h"

#include "platform/core/Object.h"

namespace jam {

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

void Transform::Changed() {
    // Below a stale transform everything is stale already (a clean one needs clean parents).
    if (stale_) return;
    stale_ = true;
    version_ = ++latest_;
    for (int i = 0, n = owner_->childCount(); i < n; ++i) owner_->GetChild(i)->transform.Changed();
}

void Transform::Recompute() const {
    const Affine local = Affine::TRS(localPosition, localRotation, localScale);
    if (const Transform* p = parent()) {
        world_ = p->World() * local;
        worldRotation_ = p->worldRotation_ * localRotation.value();
    } else {
        world_ = local;
        worldRotation_ = localRotation;
    }
    stale_ = false;
}

Quat Transform::rotation() const {
    World();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    // The world axes of the object, seen in its own rotated frame.
    const Affine& w = World();
    const Quat inv = worldRotation_.Inverse();
    return {(inv * w.column(0)).x, (inv * w.column(1)).y, (inv * w.column(2)).z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    localRotation = p ? p->rotation().Inverse() * world : world;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Affine inv;
    if (World().Inverse(inv)) return inv.Point(world);
    // A zero scale on some axis: undo what can be undone, and 0 along the lost axes.
    Vec3 d = rotation().Inverse() * (world - position());
    Vec3 s = lossyScale();
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void Transform::LookAt(Vec3 worldTarget) {
    Vec3 f = worldTarget - position();
    if (f.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(f));
}

}  // namespace jam
