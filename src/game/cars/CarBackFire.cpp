/*
 * Moves a car that hit something a short way back along its own axis and shakes it. CarController
 * calls BackFire, and isBusy there watches the stored move, while canrotate lets one shake run at
 * a time.
 */
#include "game/cars/CarBackFire.h"

#include "game/cars/CarController.h"
#include "game/flow/CarManager.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

using jam::game::flow::CarManager;

namespace jam::game::cars {

namespace {
float Sign(float v) {
    return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f);
}
}  // namespace

void CarBackFire::BackFire(const Transform& obstacle) {
    const CarSo& so = *car_.carSo;
    Object* o = &car_.gameObject();
    Vec3 f = car_.Forward();
    Vec3 toObstacle = obstacle.position() - o->transform.position();
    // An obstacle ahead gives a positive dot product, so s is -1 and the car moves backwards; one
    // behind it gives +1. With a moveDistance of 4 the car ends 4 units from where it was hit.
    float s = Sign(-Vec3::Dot(f, toObstacle.Normalized()));
    // Away from what was hit, along the car's own axis.
    Vec3 end = o->transform.localPosition + f * (s * so.moveDistance);
    Ref<CarController> car(&car_);
    car_.backOffMove_ =
        Tweens::LocalMove(o, end, so.moveDuration).SetEase(Ease::Linear).OnComplete([car] {
            // The tween can outlive the car, so the callback looks it up again.
            auto* c = car.get();
            if (!c) return;
            c->isSwipe = false;
            if (auto* m = CarManager::Instance.get(); m && m->currentSwipeCar.get() == c)
                m->currentSwipeCar = nullptr;
        });
    if (!canrotate) return;
    canrotate = false;
    Tweens::PunchRotation(o, toObstacle * so.rotateForce, so.rotateDuration, so.rotateVibrato, 1)
        .OnComplete([car] {
            if (auto* c = car.get()) c->backFire_->canrotate = true;
        });
}

}  // namespace jam::game::cars
