#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::flow {

// The vehicle of a boarding level, which the level flow sends out (VehicleOut).
class ILevelVehicle : public jam::Component {
public:
    virtual void GetOut() = 0;
    // Its drive-out has ended (it is out of sight). A vehicle that never leaves answers yes.
    virtual bool hasLeft() const { return true; }
    static ILevelVehicle* Current() { return current_.get(); }

protected:
    // Call when created; the first vehicle wins while it exists.
    bool RegisterVehicle();

private:
    static inline jam::Ref<ILevelVehicle> current_;
};

}  // namespace jam::game::flow
