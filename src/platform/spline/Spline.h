#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace jam {

// A smooth Catmull-Rom curve through world-space waypoints (the object's transform does not
// move it). Distances run along the curve from the first waypoint; an open spline clamps them
// to [0, Length()], a closed one wraps them. The native parameter t runs from 0 to
// segmentCount(), one unit per waypoint-to-waypoint segment.
class Spline : public Component {
public:
    enum class Kind {
        Centripetal,  // no loops or cusps where waypoints bunch up; the default
        Uniform,
    };

    void SetWaypoints(std::vector<Vec3> points);
    const std::vector<Vec3>& waypoints() const { return points_; }
    void SetClosed(bool closed);
    bool closed() const { return closed_; }
    void SetKind(Kind kind);
    Kind kind() const { return kind_; }

    int segmentCount() const;
    float Length() const;
    // d clamped (open) or wrapped (closed) into [0, Length()].
    float ClampDistance(float d) const;
    Vec3 PointAtDistance(float d) const;
    // Unit direction of travel; forward (+z) when the spline has no extent.
    Vec3 TangentAtDistance(float d) const;
    Quat RotationAtDistance(float d) const { return Quat::LookRotation(TangentAtDistance(d)); }
    // Distance of the point of the curve nearest to p; the first one along the curve on a tie.
    float ClosestDistance(Vec3 p) const;
    Vec3 ClosestPoint(Vec3 p) const { return PointAtDistance(ClosestDistance(p)); }

    Vec3 PointAtParameter(float t) const;
    float DistanceAtParameter(float t) const;
    float ParameterAtDistance(float d) const;

private:
    struct Segment {
        Vec3 c0, c1, c2, c3, end;
        Vec3 At(float u) const;
        Vec3 Derivative(float u) const;
    };
    void Build() const;
    const Segment* SegmentAt(float t, float& u) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    Kind kind_ = Kind::Centripetal;

    mutable bool dirty_ = true;
    mutable std::vector<Segment> segments_;
    mutable std::vector<float> sampleT_, sampleD_;  // arc-length table
    mutable std::vector<Vec3> sampleP_;
};

}  // namespace jam
