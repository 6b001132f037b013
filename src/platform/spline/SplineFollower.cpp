/*
 * Moves its object along a Spline at a set speed. The state is distance_, measured along the
 * curve; SetDistance and LateUpdate change it, then Place writes the transform. onEnd fires after
 * the move, on a frame that crosses the seam when looping, otherwise once per arrival at an end.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace jam {

namespace {
// fmod keeps the sign, so -1 on a length of 10 becomes 9. len must be above 0.
float Wrap(float d, float len) {
    d = std::fmod(d, len);
    return d < 0 ? d + len : d;
}
}  // namespace

void SplineFollower::SetDistance(float d) {
    Spline* s = spline.get();
    float len = s ? s->Length() : 0;
    if (!std::isfinite(d)) d = 0;
    distance_ = loop && len > 0 ? Wrap(d, len) : std::clamp(d, 0.f, len);
    // Only a place strictly between the ends re-arms onEnd.
    if (distance_ > 0 && distance_ < len) ended_ = false;
    Place();
}

float SplineFollower::CompletionRatio() const {
    Spline* s = spline.get();
    float len = s ? s->Length() : 0;
    // Without a spline or length the path counts as complete.
    return len > 0 ? distance_ / len : 1.f;
}

Quat SplineFollower::RotationAt(float d) const {
    Spline* s = spline.get();
    if (s && orientAlongTangent && !s->waypoints().empty() && s->Length() > 0)
        return s->RotationAtDistance(d);
    return transform().rotation();
}

Vec3 SplineFollower::PositionAt(float d) const {
    Spline* s = spline.get();
    if (!s) return transform().position();
    // Subtracting the rotated anchor puts that local point, not the object's origin, on the curve.
    return s->PointAtDistance(d) - RotationAt(d) * anchor;
}

void SplineFollower::Place() {
    Spline* s = spline.get();
    if (!s) return;
    const Quat r = RotationAt(distance_);
    transform().SetPosition(s->PointAtDistance(distance_) - r * anchor);
    if (orientAlongTangent && !s->waypoints().empty() && s->Length() > 0)
        transform().SetRotation(r);
}

void SplineFollower::LateUpdate() {
    Spline* s = spline.get();
    if (!s) return;
    float len = s->Length();
    float d = distance_ + speed * Time::deltaTime();
    if (loop && len > 0) {
        bool lapped = d >= len || d < 0;
        distance_ = Wrap(d, len);
        Place();
        if (lapped) onEnd.Invoke();
        return;
    }
    distance_ = std::clamp(d, 0.f, len);
    Place();
    bool atEnd = (speed > 0 && distance_ >= len) || (speed < 0 && distance_ <= 0);
    if (!atEnd) {
        if (distance_ > 0 && distance_ < len) ended_ = false;
        return;
    }
    if (ended_) return;
    ended_ = true;
    onEnd.Invoke();
}

}  // namespace jam
