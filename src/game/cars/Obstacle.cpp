#include "game/cars/Obstacle.h"

#include "game/board/GameSound.h"
#include "game/cars/CarController.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

using jam::game::board::PlayGameSound;
using jam::game::flow::SoundName;

namespace jam::game::cars {

void Obstacle::HandleCollide(CarController& car) {
    // A car on its road never bumps into a wall or cone beside it: it is not driving at it.
    if (car.isFollowingPath()) return;
    Log::Info(" Obstacle Hit ");
    car.CarBackFire(transform());
    car.MoveStop();
    Object* o = &gameObject();
    Tweens::Kill(o, true);
    Tweens::PunchRotation(o, transform().right() * shakeRotateForce, shakeRotateDuration,
                          shakeRotateVibrato, shakeRotateElasticity);
    PlayGameSound(SoundName::ObstacleCrash);
}

}  // namespace jam::game::cars
