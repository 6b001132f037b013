/*
 * Takes a car from its straight lane onto a road and along it. FollowSpline measures the whole
 * join once and stores the swing's start, pivot, angle and corrections, which the later steps and
 * the look-ahead queries work from. The phase runs from DriveOn through Swing to None, where
 * StartCart puts the cart at the join distance and enables it. A tween then raises the cart's
 * speed, and a pause and a barrier hold each stop it on their own flag.
 */
#include "game/cars/CarSplineFollow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/cars/CarController.h"
#include "game/cars/CarManager.h"
#include "game/cars/SplineTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace jam::game::cars {

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kCell = 10;  // a lot cell, in world units

Vec3 Flat(Vec3 v) {
    v.y = 0;
    return v.Length() <= 1e-5f ? Vec3{} : v.Normalized();
}

// An angle in degrees brought into (-180, 180].
float Wrap(float a) {
    // fmod keeps the sign of its input and stays within 360 of zero, so one correction is enough:
    // 270 becomes -90 and -180 becomes 180.
    a = std::fmod(a, 360.f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

float Smooth(float s) {
    return s * s * (3 - 2 * s);
}

}  // namespace

float YawOf(Vec3 v) {
    return std::atan2(v.x, v.z) * kDegrees;
}

// The whole part of a parameter is the segment, the fraction the place within it. Ties keep the
// earliest sample, and a spline with no segments gives 0.
float CarSplineFollow::ClosestParameter(const Spline& spline, Vec3 p) {
    float best = 0, bestD = std::numeric_limits<float>::infinity();
    const int n = spline.segmentCount();
    for (int seg = 0; seg < n; ++seg)
        for (int k = 0; k <= kClosestStepsPerSegment; ++k) {
            float t = static_cast<float>(seg) + static_cast<float>(k) / kClosestStepsPerSegment;
            float d = (spline.PointAtParameter(t) - p).SqrLength();
            if (d < bestD) bestD = d, best = t;
        }
    return best;
}

void CarSplineFollow::FollowSpline(SplineTrigger& trigger) {
    Spline* path = trigger.Path();
    auto* cart = pathCart.get();
    if (!path || !cart) {
        Log::Warning("Road entry without a spline; the car drives on");
        return;
    }
    road_ = path;
    cart->spline = path;
    configuredSpeed_ = trigger.speed;
    const float w = car_.BodyWidth(), h = car_.BodyHalfLength();
    cart->anchor = {0, 0, -h * kAnchorShare};

    // Where the car's lane meets the road, and which way the road runs there.
    const Vec3 entered = trigger.ClosestPoint(car_.transform());
    const float meet = path->DistanceAtParameter(ClosestParameter(*path, entered));
    const Vec3 roadPoint = path->PointAtDistance(meet);
    const Vec3 along = Flat(path->TangentAtDistance(meet));
    Vec3 travel = Flat(car_.movement()->moveDirection());
    if (travel.SqrLength() == 0) travel = car_.Forward();
    travel_ = travel;
    // The end that leads out of the lot swings round to point along the road: the nose of a
    // car driving forward, the tail of one backing out (which then faces along the road too).
    const bool noseLeads = Vec3::Dot(travel, car_.Forward()) > 0;
    const Vec3 lead = noseLeads ? along : along * -1.f;

    // The swing starts when the tail has come far enough out for the turned car to stand on the
    // road's line: half its width short of that line.
    swingAt_ = Vec3::Dot(roadPoint, travel) - w * 0.5f;
    const Vec3 at = car_.transform().position();
    const float tail = Vec3::Dot(at, travel) - h;
    // With the road line at 50, width 4, half length 5 and the car at 30, swingAt_ is 48 and the
    // tail is at 25, so the centre drives on 23 to 53. A tail already past swingAt_ swings from
    // where the car stands.
    swingFrom_ = at + travel * std::max(0.f, swingAt_ - tail);
    Vec3 side = lead - travel * Vec3::Dot(lead, travel);
    side.y = 0;
    swingDegrees_ = side.Length() > 1e-3f ? Wrap(YawOf(lead) - YawOf(travel)) : 0;
    side = side.Length() > 1e-3f ? side.Normalized() : Vec3{};
    // The pivot is the tail corner on the side the car turns to. Continuing those numbers with a
    // right-angle turn, the centre goes from 2 beside and 5 ahead of the pivot to 5 beside and 2
    // ahead, which is 48 + 2 = 50, the road's line.
    pivot_ = swingFrom_ - travel * h + side * (w * 0.5f);
    swingYaw0_ = car_.transform().eulerAngles().y;
    // SwingPose adds both corrections, so old ones must be cleared before the uncorrected end pose
    // is measured.
    swingFix_ = {};
    swingYawFix_ = 0;
    // Where the swung car's riding point lands on the road: the cart starts there, and the swing
    // ends exactly on the cart's first pose.
    Vec3 endCentre;
    Quat endRotation;
    SwingPose(1, endCentre, endRotation);
    // Searched near where the lane meets the road: a road that passes the same place twice
    // (a loop past its own start) is joined on the pass the car drove onto.
    const Vec3 riding = endCentre + endRotation * cart->anchor;
    joinDistance_ = meet;
    float best = std::numeric_limits<float>::infinity();
    const float reach = 4 * h + kCell;
    for (float d = std::max(0.f, meet - reach); d <= std::min(path->Length(), meet + reach);
         d += 0.5f)
        if (float gap = (path->PointAtDistance(d) - riding).SqrLength(); gap < best)
            best = gap, joinDistance_ = d;
    joinDistance_ = ClearOfOtherStretches(joinDistance_);
    swingFix_ = cart->PositionAt(joinDistance_) - endCentre;
    swingFix_.y = 0;
    // Wrapped so the correction turns the short way: 359 against 1 gives -2, not 358.
    swingYawFix_ =
        Wrap(cart->RotationAt(joinDistance_).EulerAngles().y - endRotation.EulerAngles().y);
    // The leading end sweeps a quarter circle of the car's length at driving speed.
    const float sweep = std::fabs(swingDegrees_) / kDegrees * 2 * h;
    // A 90 degree turn at half length 5 sweeps about 15.7 units. The minimums keep the divisor
    // above zero at zero speed, and the duration above zero when no turn is needed.
    swingSeconds_ = std::max(0.12f, sweep / std::max(1.f, kSwingSpeedUp * car_.movement()->_speed));
    swingElapsed_ = 0;
    phase_ = Phase::DriveOn;
    claimed_ = false;
}

// Moves the join forward in half-unit steps until the body there overlaps no sampled pose on a
// distant stretch of the same road; if no such place exists, the given join stands.
float CarSplineFollow::ClearOfOtherStretches(float join) const {
    auto* cart = pathCart.get();
    const Spline* road = road_.get();
    if (!cart || !road) return join;
    const float length = road->Length();
    // Further along the road than the car's own stretch of it reaches.
    const float apart = 4 * car_.BodyHalfLength() + 2 * kCell;
    auto bodyAt = [&](float d) { return car_.BodyAt(cart->PositionAt(d), cart->RotationAt(d)); };
    for (float d = join; d <= length; d += 0.5f) {
        const Shape here = bodyAt(d);
        bool clear = true;
        for (float other = 0; other <= length && clear; other += 1)
            clear = std::fabs(other - d) <= apart || !ShapesOverlap(here, bodyAt(other));
        if (clear) return d;
    }
    return join;
}

float CarSplineFollow::DriveOnLeft() const {
    if (phase_ != Phase::DriveOn) return 0;
    return std::max(0.f, Vec3::Dot(swingFrom_ - car_.transform().position(), travel_));
}

bool CarSplineFollow::NextSwingPose(float dt, Vec3& centre, Quat& rotation) const {
    if (phase_ != Phase::Swing) return false;
    SwingPose(std::min(1.f, (swingElapsed_ + dt) / swingSeconds_), centre, rotation);
    return true;
}

// Needs at least one step, since steps is a divisor; gives steps + 1 poses, both ends included.
// Half way through a swing, 4 steps give shares 0.5, 0.625 and so on to 1.
std::vector<std::pair<Vec3, Quat>> CarSplineFollow::SwingAhead(int steps) const {
    std::vector<std::pair<Vec3, Quat>> out;
    if (phase_ == Phase::None) return out;
    const float from = phase_ == Phase::Swing ? std::min(1.f, swingElapsed_ / swingSeconds_) : 0;
    for (int k = 0; k <= steps; ++k) {
        const float share = from + (1 - from) * static_cast<float>(k) / static_cast<float>(steps);
        Vec3 c;
        Quat r;
        SwingPose(share, c, r);
        out.push_back({c, r});
    }
    return out;
}

void CarSplineFollow::Swing(float dt) {
    if (phase_ != Phase::Swing || isPaused) return;
    swingElapsed_ += dt;
    // Capped so a long frame ends exactly on the cart's first pose, not beyond it.
    const float share = std::min(1.f, swingElapsed_ / swingSeconds_);
    Vec3 centre;
    Quat rotation;
    SwingPose(share, centre, rotation);
    car_.transform().SetPosition(centre);
    car_.transform().SetRotation(rotation);
    if (share >= 1) StartCart();
}

void CarSplineFollow::StartSwing() {
    phase_ = Phase::Swing;
    // Removes any overshoot from the drive: the arc is measured from swingFrom_, whatever the
    // car's position.
    car_.transform().SetPosition(swingFrom_);
    car_.isMove = false;
    swingElapsed_ = 0;
}

void CarSplineFollow::SwingPose(float share, Vec3& centre, Quat& rotation) const {
    const float s = Smooth(share);
    const float a = swingDegrees_ * s;
    // The corrections grow with the same eased share as the turn, so they are absent at 0 and
    // complete at 1.
    centre = pivot_ + Quat::Euler({0, a, 0}) * (swingFrom_ - pivot_) + swingFix_ * s;
    centre.y = swingFrom_.y;
    rotation = Quat::Euler({0, swingYaw0_ + a + swingYawFix_ * s, 0});
}

void CarSplineFollow::StartCart() {
    phase_ = Phase::None;
    claimed_ = false;
    auto* cart = pathCart.get();
    if (!cart) return;
    // Placed before it is enabled, so the cart cannot run from an old distance.
    cart->SetDistance(joinDistance_);
    cart->SetEnabled(true);
    startedMovingInPath = true;
    Ramp();
    if (auto* m = CarManager::Instance.get(); m && m->currentSwipeCar.get() == &car_)
        m->currentSwipeCar = nullptr;
}

void CarSplineFollow::Ramp() {
    auto* cart = pathCart.get();
    if (!cart) return;
    const float full = configuredSpeed_;
    cart->speed = isPaused || heldAtBar_ ? 0 : full / 3;
    Ref<SplineFollower> ref(cart);
    splineAnimation =
        Tweens::To<float>([ref] { return ref ? ref->speed : 0.f; },
                          [ref](float v) {
                              if (ref) ref->speed = v;
                          },
                          full, kRampSeconds)
            .SetEase(Ease::Linear)
            .SetTarget(&car_.gameObject())
            .OnComplete([] { Log::Info(" Spline Path Did Complete, Change Code After "); });
    // Stopped at once, or the ramp would overwrite the zero speed.
    if (isPaused || heldAtBar_) splineAnimation.Pause();
}

void CarSplineFollow::HoldAtBar() {
    heldAtBar_ = true;
    splineAnimation.Pause();
    if (auto* cart = pathCart.get()) cart->speed = 0;
}

// The old ramp is dropped and a new one starts from a third of full speed; a paused car stays
// still.
void CarSplineFollow::LetGoAtBar() {
    heldAtBar_ = false;
    splineAnimation.Kill();
    if (!isPaused) Ramp();
}

bool CarSplineFollow::NextCartPose(float dt, Vec3& centre, Quat& rotation, float speed) const {
    auto* cart = pathCart.get();
    if (!cart || !cart->enabled() || !cart->spline) return false;
    // A negative speed asks for the cart's current one; zero is a real speed and previews standing
    // still.
    const float v = speed >= 0 ? speed : cart->speed;
    const float d = std::clamp(cart->distance() + v * dt, 0.f, cart->spline->Length());
    centre = cart->PositionAt(d);
    rotation = cart->RotationAt(d);
    return true;
}

float CarSplineFollow::GetPositionInPath() const {
    const Spline* s = spline();
    if (!s) return 0;
    float len = s->Length();
    return len > 0 ? cartDistance() / len : 1.f;
}

void CarSplineFollow::PauseSplineFollow() {
    Log::Info("Pauing Spline Animation" + car_.gameObject().name);
    isPaused = true;
    splineAnimation.Pause();
    if (auto* cart = pathCart.get()) cart->speed = 0;
}

void CarSplineFollow::ResumeSplineFollow() {
    Log::Info("Resuming Spline Animation" + car_.gameObject().name);
    // Cleared even while a barrier holds the car, so that LetGoAtBar can start the ramp later.
    isPaused = false;
    if (heldAtBar_) return;
    splineAnimation.Play();
    if (auto* cart = pathCart.get()) cart->speed = kResumeSpeed;
}

const Spline* CarSplineFollow::spline() const {
    auto* cart = pathCart.get();
    return cart ? cart->spline.get() : nullptr;
}

float CarSplineFollow::cartDistance() const {
    // The cart is only placed when the swing ends, so its own distance would mislead here.
    if (joining()) return joinDistance_;
    auto* cart = pathCart.get();
    return cart ? cart->distance() : 0;
}

float CarSplineFollow::cartSpeed() const {
    auto* cart = pathCart.get();
    return cart ? cart->speed : 0;
}

bool CarSplineFollow::cartRunning() const {
    auto* cart = pathCart.get();
    return cart && cart->enabled();
}

}  // namespace jam::game::cars
