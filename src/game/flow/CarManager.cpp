/*
 * Registers the newest instance as the one that others reach.
 */
#include "game/flow/CarManager.h"

#include "platform/core/Engine.h"

namespace jam::game::flow {

void CarManager::Awake() {
    jam::RegisterReplacingInstance(Instance, this);
}

}  // namespace jam::game::flow
