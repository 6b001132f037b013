/*
 * Claims the single slot that Current reads, and returns whether this counter got it.
 */
#include "game/flow/ILevelCoinCounter.h"

#include "platform/core/Engine.h"

namespace jam::game::flow {

bool ILevelCoinCounter::RegisterCounter() {
    return jam::RegisterFirstInstance(current_, this);
}

}  // namespace jam::game::flow
