#pragma once

namespace jam::game::cars {

// The spline cars' shared tuning: straight driving, the back-off and its shake, and the shake
// of a parked car that was hit. Distances are world units (a lot cell is
// kCell wide), durations seconds.
struct CarSo {
    float moveSpeed = 0;
    float moveDuration = 0;  // the shortest back-off into the bay
    float moveDistance = 0;  // carried: a bumped car goes back into its own bay, however far
    float rotateForce = 0;
    float rotateDuration = 0;
    int rotateVibrato = 0;
    float swipeThreshold = 0;  // carried; the swipe threshold is the input's own
    // Carried: a car joins its road by driving out and swinging on (CarSplineFollow).
    float firstSplineMoveDuration = 0;
    float firstSplineRotateDuration = 0;
    float shakeRotateForce = 0;
    float shakeRotateDuration = 0;
    int shakeRotateVibrato = 0;
    float shakeRotateElasticity = 0;

    // The values the shipped levels use.
    static const CarSo& Shipped();
};

}  // namespace jam::game::cars
