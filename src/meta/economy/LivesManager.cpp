#include "meta/economy/LivesManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void LivesManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
}

void LivesManager::ConsumeLive() {
    jam::Log::Info("LivesManager (stand-in): a life would be spent here");
}
