#include "game/flow/ILevelVehicle.h"

#include "platform/core/Engine.h"

bool ILevelVehicle::RegisterVehicle() {
    return jam::RegisterFirstInstance(current_, this);
}
