/*
 * Builds one constant tuning set on the first call and returns that same object from then on.
 */
#include "game/cars/CarSo.h"

namespace jam::game::cars {

const CarSo& CarSo::Shipped() {
    static const CarSo so = [] {
        CarSo s;
        s.moveSpeed = 110;
        // Backing off 4 units in 0.15 s is about 27 units a second, a quarter of the driving
        // speed.
        s.moveDuration = 0.15f;
        s.moveDistance = 4;
        s.rotateForce = 1.2f;
        s.rotateDuration = 0.3f;
        s.rotateVibrato = 8;
        s.swipeThreshold = 10;
        s.firstSplineMoveDuration = 0.12f;
        s.firstSplineRotateDuration = 0.15f;
        s.shakeRotateForce = 14;
        s.shakeRotateDuration = 0.35f;
        s.shakeRotateVibrato = 8;
        s.shakeRotateElasticity = 1;
        return s;
    }();
    return so;
}

}  // namespace jam::game::cars
