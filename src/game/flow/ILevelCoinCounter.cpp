#include "game/flow/ILevelCoinCounter.h"

#include "platform/core/Engine.h"

bool ILevelCoinCounter::RegisterCounter() {
    return jam::RegisterFirstInstance(current_, this);
}
