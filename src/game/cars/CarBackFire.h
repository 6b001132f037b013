#pragma once
#include "platform/core/Transform.h"

namespace jam::game::cars {

class CarController;

// The bounce off what a car ran into: back along its axis into its bay, and a shake. The way
// back is driven frame by frame, holding while another car stands in it (a car passing
// through the bay the car had left), so it never drives into one.
class CarBackFire {
public:
    explicit CarBackFire(CarController& car) : car_(car) {}
    // Starts the way back; returns how long it takes when nothing is in its way.
    float BackFire(const Transform& obstacle);
    // One frame of the way back.
    void Step(float dt);
    // Leaves the way back where it is (the car was launched again).
    void Stop() { active_ = false; }
    bool active() const { return active_; }

    bool canrotate = true;  // false while a back-off shake runs

private:
    void Finish();
    CarController& car_;
    bool active_ = false;
    Vec3 from_{};  // local position where it bounced
    float seconds_ = 0, elapsed_ = 0;
};

}  // namespace jam::game::cars
