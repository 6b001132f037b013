#include "game/cars/CarBackFire.h"

#include <algorithm>

#include "game/cars/CarController.h"
#include "game/cars/CarManager.h"
#include "platform/core/Object.h"
#include "platform/math/Ease.h"
#include "platform/tween/Tweens.h"

namespace jam::game::cars {

float CarBackFire::BackFire(const Transform& obstacle) {
    const CarSo& so = *car_.carSo;
    Object* o = &car_.gameObject();
    Vec3 toObstacle = obstacle.position() - o->transform.position();
    // Away from what was hit, along the car's own axis, and all the way back into its bay (a
    // car bounced back only part of the way would stand across the lanes of the lot), at
    // driving speed or in the bounce's own time, whichever is longer.
    from_ = o->transform.localPosition;
    seconds_ = std::max(so.moveDuration,
                        Vec3::Distance(car_.bayPosition(), from_) / std::max(1.f, so.moveSpeed));
    elapsed_ = 0;
    active_ = true;
    // Its first step back comes at once, so the car is off what it hit before it shakes.
    Step(Time::deltaTime());
    if (!canrotate) return seconds_;
    canrotate = false;
    Ref<CarController> car(&car_);
    Tweens::PunchRotation(o, toObstacle * so.rotateForce, so.rotateDuration, so.rotateVibrato, 1)
        .OnComplete([car] {
            if (auto* c = car.get()) c->backFire_->canrotate = true;
        });
    return seconds_;
}

void CarBackFire::Step(float dt) {
    if (!active_) return;
    const float share = std::min(1.f, (elapsed_ + dt) / std::max(1e-3f, seconds_));
    const Vec3 local = from_ + (car_.bayPosition() - from_) * Evaluate(Ease::OutQuad, share);
    const Transform& t = car_.transform();
    const Vec3 world = t.parent() ? t.parent()->TransformPoint(local) : local;
    if (car_.Blocker(car_.BodyAt(world, t.rotation()), false, true)) return;
    elapsed_ += dt;
    car_.transform().localPosition = local;
    if (share >= 1) Finish();
}

void CarBackFire::Finish() {
    active_ = false;
    car_.isSwipe = false;
    if (auto* m = CarManager::Instance.get(); m && m->currentSwipeCar.get() == &car_)
        m->currentSwipeCar = nullptr;
}

}  // namespace jam::game::cars
