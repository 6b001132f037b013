/*
 * Claims the single slot that Current reads, and reports whether it succeeded.
 */
#include "game/flow/ILevelVehicle.h"

#include "platform/core/Engine.h"

namespace jam::game::flow {

bool ILevelVehicle::RegisterVehicle() {
    return jam::RegisterFirstInstance(current_, this);
}

}  // namespace jam::game::flow
