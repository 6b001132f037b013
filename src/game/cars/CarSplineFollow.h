#pragma once
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tween.h"

namespace jam::game::cars {

class CarController;
class SplineTrigger;

// The heading of a direction on the board in degrees, from +z turning towards +x.
float YawOf(Vec3 direction);

// A car on a road: it joins the road, then the path cart carries it along at the road's speed,
// with its start-up ramp and the waits of the car-to-car rules.
//
// Joining keeps the car clear of the lot: it drives straight on until its tail is past the
// parked cars' ends, then swings round its rear inner corner onto the road, so no part of it
// ever crosses back over the lot's edge. On the road a point behind its centre rides on the
// curve and its nose leads, the way a car's rear axle follows a road, so a long car's tail
// does not swing out over the lot or a wall at a bend.
class CarSplineFollow {
public:
    // Cart speed after a pause, whatever the road's speed.
    static constexpr float kResumeSpeed = 39;
    static constexpr float kRampSeconds = 0.2f;
    static constexpr int kClosestStepsPerSegment = 10;
    // The point of the car that rides on the curve: this share of the way from its centre to
    // its rear. Behind the centre, so its tail tracks inside a bend instead of swinging out
    // over the lot; not right at the rear, so its nose does not swing far off the road.
    static constexpr float kAnchorShare = 0.5f;
    // The swing's leading end moves this many times faster than the car drives straight: a
    // quick flick onto the road.
    static constexpr float kSwingSpeedUp = 2;

    CarSplineFollow(CarController& car, SplineFollower& cart) : pathCart(&cart), car_(car) {}

    void FollowSpline(SplineTrigger& trigger);
    // Cart position ÷ the spline's length: 0 at the road's start, exactly 1 at its end. While
    // the car is still joining, where it will join.
    float GetPositionInPath() const;
    void PauseSplineFollow();
    void ResumeSplineFollow();
    // Stops the cart short of a barrier that is not up; let go, it speeds up to the road's
    // speed again as it did when it joined.
    void HoldAtBar();
    void LetGoAtBar();
    bool heldAtBar() const { return heldAtBar_; }
    const Spline* spline() const;
    // The cart's distance, or where a joining car will join.
    float cartDistance() const;
    float cartSpeed() const;
    // The road's own cart speed.
    float configuredSpeed() const { return configuredSpeed_; }
    bool cartRunning() const;
    bool joining() const { return phase_ != Phase::None; }
    // A joining car holds the road where it joins once it has found its whole way onto it
    // clear (CarController::StepJoin); until then it waits at the lot's edge.
    bool claimed() const { return joining() && claimed_; }
    void Claim() { claimed_ = true; }
    // A joining car still driving straight out of the lot: how much further it drives (its
    // straight steps are the car's own) before StartSwing().
    bool drivingOn() const { return phase_ == Phase::DriveOn; }
    Vec3 travel() const { return travel_; }
    float DriveOnLeft() const;
    void StartSwing();
    // One frame of the swing onto the road, and where it would put the car.
    void Swing(float dt);
    bool NextSwingPose(float dt, Vec3& centre, Quat& rotation) const;
    bool swinging() const { return phase_ == Phase::Swing; }
    // The poses of the swing still to come (all of it before it starts), `steps` + 1 of them.
    std::vector<std::pair<Vec3, Quat>> SwingAhead(int steps = 10) const;
    // Where this frame's cart step would put the car (at the cart's speed, or at `speed` when
    // it is given): false when the cart is not running.
    bool NextCartPose(float dt, Vec3& centre, Quat& rotation, float speed = -1) const;

    // The closest point of the spline to p on its native parameter, searched from segment 0
    // with a fixed number of steps per segment.
    static float ClosestParameter(const Spline& spline, Vec3 p);

    Ref<SplineFollower> pathCart;
    Tween splineAnimation;
    bool isPaused = false;
    bool startedMovingInPath = false;  // carried

private:
    enum class Phase { None, DriveOn, Swing };
    void SwingPose(float share, Vec3& centre, Quat& rotation) const;
    void StartCart();
    void Ramp();
    // Where along its road, from `join` on, a car stands clear of every other stretch of the
    // road: a road that passes the same place again (a loop past its own start) is never joined
    // where a car on one stretch would stand in the way of the cars on the other, so a car only
    // ever waits for cars further along than itself.
    float ClearOfOtherStretches(float join) const;
    CarController& car_;
    Ref<Spline> road_;
    float configuredSpeed_ = 0;
    Phase phase_ = Phase::None;
    bool claimed_ = false;
    bool heldAtBar_ = false;
    Vec3 travel_{};      // the way the car drives out of the lot
    float swingAt_ = 0;  // where along travel_ its tail starts the swing
    Vec3 pivot_{};       // its rear inner corner at that moment
    Vec3 swingFrom_{};   // its centre at that moment
    float swingYaw0_ = 0, swingDegrees_ = 0;
    // Spread over the swing so that it ends exactly where the cart takes the car.
    Vec3 swingFix_{};
    float swingYawFix_ = 0;
    float swingSeconds_ = 0, swingElapsed_ = 0;
    float joinDistance_ = 0;
};

}  // namespace jam::game::cars
