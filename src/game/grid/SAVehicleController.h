#pragma once
#include "game/flow/ILevelVehicle.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/tween/Tween.h"

namespace jam::game::grid {

class VehicleHolder;

// The boarding level's vehicle: drives in with smoke and engine sound, opens its door, and
// after the win closes it and drives out. The grid rides inside it.
class SAVehicleController : public game::flow::ILevelVehicle {
public:
    // The first one created wins.
    static inline jam::Ref<SAVehicleController> Instance;

    jam::Ref<grid::VehicleHolder> VehicleHolder;
    // Where the vehicle comes from and goes to, relative to where it stands.
    jam::Vec3 driveInFrom{0, 0, 0};
    jam::Vec3 driveOutTo{0, 0, 0};
    float driveSeconds = 1.2f;

    void Awake() override;
    void Start() override { GetIn(); }

    void GetIn();
    void OnGetInCompleted();
    void OpenDoor();
    void CloseDoor();
    void GetOut() override;
    void OnGetOutCompleted();

    bool arrived() const { return arrived_; }
    bool gone() const { return gone_; }
    bool hasLeft() const override { return gone_; }

private:
    void Drive(jam::Vec3 to, bool in);
    jam::Vec3 home_{};
    jam::Tween drive_;
    bool arrived_ = false, gone_ = false, leaving_ = false;
};

}  // namespace jam::game::grid
