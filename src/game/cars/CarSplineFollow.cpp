/*
 * Takes a car from straight driving onto a road and along it. FollowSpline finds the nearest point
 * of the spline and glides the car there; when the turn ends, StartCart places the cart at that
 * distance and ramps up its speed. Pausing and resuming act on both the ramp and the cart's speed,
 * since either alone would leave the other in charge.
 */
#include "game/cars/CarSplineFollow.h"

#include <limits>

#include "game/cars/CarController.h"
#include "game/cars/SplineTrigger.h"
#include "game/flow/CarManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

using jam::game::flow::CarManager;

namespace jam::game::cars {

float CarSplineFollow::ClosestParameter(const Spline& spline, Vec3 p) {
    float best = 0, bestD = std::numeric_limits<float>::infinity();
    const int n = spline.segmentCount();
    for (int seg = 0; seg < n; ++seg)
        for (int k = 0; k <= kClosestStepsPerSegment; ++k) {
            // The whole part of t is the segment and the fraction the place in it: segment 2, step
            // 5 gives 2.5. The result is a sample, so it is exact to a step of a tenth, and on
            // equal distances the earlier one stays. A spline without segments gives 0.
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
    const CarSo& so = *car_.carSo;
    Vec3 p = trigger.ClosestPoint(car_.transform());
    cart->spline = path;
    configuredSpeed_ = trigger.speed;
    float u = path->DistanceAtParameter(ClosestParameter(*path, p));
    Object* o = &car_.gameObject();
    Vec3 at = path->PointAtDistance(u);
    // The car keeps its own height, so the glide is level.
    at.y = o->transform.position().y;
    Tweens::Move(o, at, so.firstSplineMoveDuration).SetEase(Ease::Linear);
    Ref<CarController> ref(&car_);
    // The cart starts when the turn ends, not the move. With the shipped times the move takes 0.12
    // s and the turn 0.15 s, so the car is already in place; a longer move would overlap with the
    // cart.
    car_.glide_ =
        Tweens::Rotate(o, path->RotationAtDistance(u).EulerAngles(), so.firstSplineRotateDuration)
            .SetEase(Ease::Linear)
            .OnComplete([ref, u] {
                if (auto* c = ref.get()) c->splineFollow()->StartCart(u, 0);
            });
}

void CarSplineFollow::StartCart(float u, float) {
    auto* cart = pathCart.get();
    if (!cart) return;
    cart->SetDistance(u);
    cart->SetEnabled(true);
    startedMovingInPath = true;
    const float full = configuredSpeed_;
    // The ramp starts at a third of the road's speed: a road of 60 starts at 20 and reaches 60 in
    // 0.2 s. A pause that came during the glide holds the cart at 0.
    cart->speed = isPaused ? 0 : full / 3;
    Ref<SplineFollower> ref(cart);
    std::string name = car_.gameObject().name;
    splineAnimation =
        Tweens::To<float>([ref] { return ref ? ref->speed : 0.f; },
                          [ref](float v) {
                              if (ref) ref->speed = v;
                          },
                          full, kRampSeconds)
            .SetEase(Ease::Linear)
            .SetTarget(&car_.gameObject())
            .OnComplete([] { Log::Info(" Spline Path Did Complete, Change Code After "); });
    if (isPaused) splineAnimation.Pause();
    if (auto* m = CarManager::Instance.get(); m && m->currentSwipeCar.get() == &car_)
        m->currentSwipeCar = nullptr;
}

float CarSplineFollow::GetPositionInPath() const {
    auto* cart = pathCart.get();
    if (!cart || !cart->spline) return 0;
    float len = cart->spline->Length();
    // A cart at 30 on a road of 120 reads 0.25. A road without length reads as finished, which
    // also avoids dividing by zero.
    return len > 0 ? cart->distance() / len : 1.f;
}

void CarSplineFollow::PauseSplineFollow() {
    Log::Info("Pauing Spline Animation" + car_.gameObject().name);
    isPaused = true;
    // The ramp has to stop as well, or its next step would overwrite the zero speed.
    splineAnimation.Pause();
    if (auto* cart = pathCart.get()) cart->speed = 0;
}

void CarSplineFollow::ResumeSplineFollow() {
    Log::Info("Resuming Spline Animation" + car_.gameObject().name);
    isPaused = false;
    splineAnimation.Play();
    // After a finished ramp this speed stays; an unfinished one goes on writing its own values
    // over it.
    if (auto* cart = pathCart.get()) cart->speed = kResumeSpeed;
}

const Spline* CarSplineFollow::spline() const {
    auto* cart = pathCart.get();
    return cart ? cart->spline.get() : nullptr;
}

float CarSplineFollow::cartDistance() const {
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
