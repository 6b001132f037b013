#include "game/cars/CarBackFire.h"

#include <algorithm>

#include "game/cars/CarController.h"
#include "game/flow/CarManager.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

using jam::game::flow::CarManager;

namespace jam::game::cars {

float CarBackFire::BackFire(const Transform& obstacle) {
    const CarSo& so = *car_.carSo;
    Object* o = &car_.gameObject();
    Vec3 toObstacle = obstacle.position() - o->transform.position();
    // Away from what was hit, along the car's own axis, and all the way back into its bay (a
    // car bounced back only part of the way would stand across the lanes of the lot), at
    // driving speed or in the bounce's own time, whichever is longer.
    const Vec3 bay = car_.bayPosition();
    const float seconds =
        std::max(so.moveDuration,
                 Vec3::Distance(bay, o->transform.localPosition) / std::max(1.f, so.moveSpeed));
    Ref<CarController> car(&car_);
    car_.backOffMove_ = Tweens::LocalMove(o, bay, seconds).SetEase(Ease::OutQuad).OnComplete([car] {
        auto* c = car.get();
        if (!c) return;
        c->isSwipe = false;
        if (auto* m = CarManager::Instance.get(); m && m->currentSwipeCar.get() == c)
            m->currentSwipeCar = nullptr;
    });
    if (!canrotate) return seconds;
    canrotate = false;
    Tweens::PunchRotation(o, toObstacle * so.rotateForce, so.rotateDuration, so.rotateVibrato, 1)
        .OnComplete([car] {
            if (auto* c = car.get()) c->backFire_->canrotate = true;
        });
    return seconds;
}

}  // namespace jam::game::cars
