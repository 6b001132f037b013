#include "meta/economy/LivesDialoguesDisplayManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void LivesDialoguesDisplayManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
}

void LivesDialoguesDisplayManager::AddLivesButtonPressed() {
    jam::Log::Info("LivesDialoguesDisplayManager (stand-in): the lives dialogue would open here");
}
