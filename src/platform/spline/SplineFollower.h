#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/spline/Spline.h"

namespace jam {

// Places its object on a spline at a distance that grows by speed (units per second, scaled
// time) each frame. It moves in LateUpdate, after the frame's Updates and tweens, so it has
// the last word on where the object stands. Without loop it stops at the end of travel (the
// spline's end, or its start for a negative speed) and invokes onEnd once; with loop it wraps
// and invokes onEnd at every lap.
class SplineFollower : public Component {
public:
    Ref<Spline> spline;
    float speed = 0;
    bool orientAlongTangent = true;
    bool loop = false;
    // The object's own point (in its local space, unscaled) that rides on the spline: zero
    // puts its origin there; (0, 0, -2) keeps a point 2 units behind the origin on the curve,
    // so the object leads its distance like a car whose rear axle follows the road.
    Vec3 anchor{};
    CallbackList onEnd;

    float distance() const { return distance_; }
    // Moves the object there at once; leaving the end lets onEnd fire again.
    void SetDistance(float d);
    // distance / length: exactly 1 at the end; 1 on a spline of no length.
    float CompletionRatio() const;
    // Where Place() would put the object at distance d: its position and rotation.
    Vec3 PositionAt(float d) const;
    Quat RotationAt(float d) const;

    void LateUpdate() override;

private:
    void Place();
    float distance_ = 0;
    bool ended_ = false;
};

}  // namespace jam
