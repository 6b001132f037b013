#include "game/flow/CarManager.h"

#include "platform/core/Engine.h"

void CarManager::Awake() {
    jam::RegisterReplacingInstance(Instance, this);
}
