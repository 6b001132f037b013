#pragma once
#include "platform/core/Ref.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tween.h"

namespace jam::game::cars {

class CarController;
class SplineTrigger;

// A car on a road: the glide onto the road's spline, then the path cart that carries it along
// at the road's speed, with its start-up ramp and the pauses of the car-to-car rules.
class CarSplineFollow {
public:
    // Cart speed after a pause, whatever the road's speed.
    static constexpr float kResumeSpeed = 39;
    static constexpr float kRampSeconds = 0.2f;
    static constexpr int kClosestStepsPerSegment = 10;

    CarSplineFollow(CarController& car, SplineFollower& cart) : pathCart(&cart), car_(car) {}

    void FollowSpline(SplineTrigger& trigger);
    // Cart position ÷ the spline's length: 0 at the road's start, exactly 1 at its end.
    float GetPositionInPath() const;
    void PauseSplineFollow();
    void ResumeSplineFollow();
    const Spline* spline() const;
    float cartDistance() const;
    float cartSpeed() const;
    bool cartRunning() const;

    // The closest point of the spline to p on its native parameter, searched from segment 0
    // with a fixed number of steps per segment.
    static float ClosestParameter(const Spline& spline, Vec3 p);

    Ref<SplineFollower> pathCart;
    Tween splineAnimation;
    bool isPaused = false;
    bool startedMovingInPath = false;  // carried

private:
    void StartCart(float u, float speed);
    CarController& car_;
    float configuredSpeed_ = 0;
};

}  // namespace jam::game::cars
