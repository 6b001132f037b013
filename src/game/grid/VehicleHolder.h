#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/tween/Tween.h"

namespace jam::game::grid {

// The vehicle's door: slides open (Show) and shut (Hide).
class VehicleDoor : public jam::Component {
public:
    jam::Vec3 openOffset{0, 0, 0};
    float seconds = 0.4f;

    void Awake() override;
    void Show();
    void Hide();
    bool isOpen() const { return open_; }

private:
    jam::Vec3 closedAt_{};
    bool open_ = false;
    jam::Tween tween_;
};

// One look of the vehicle: its smoke, its drive and door sounds and its door.
class VehicleHolder : public jam::Component {
public:
    jam::Ref<jam::Object> smoke;
    jam::Ref<jam::AudioSource> VehicleDriveSound;
    jam::Ref<jam::AudioSource> VehicleDoorSound;
    jam::Ref<VehicleDoor> doorAnimationEvents;

    void Awake() override;
};

}  // namespace jam::game::grid
