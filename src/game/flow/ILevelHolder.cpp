/*
 * Keeps one registered holder per board kind and passes the help screen's close press to the help
 * manager with this level's screen index.
 */
#include "game/flow/ILevelHolder.h"

#include "game/flow/HelpManager.h"
#include "platform/core/Engine.h"

namespace jam::game::flow {

jam::Ref<ILevelHolder>& ILevelHolder::Slot(LevelHolderKind kind) {
    static jam::Ref<ILevelHolder> slots[4];
    // The mask keeps the index within the four slots: SplineCar, 3, gives slot 3.
    return slots[static_cast<int>(kind) & 3];
}

ILevelHolder* ILevelHolder::Find(LevelHolderKind kind) {
    return Slot(kind).get();
}

bool ILevelHolder::RegisterHolder() {
    return jam::RegisterFirstInstance(Slot(holderKind()), this);
}

void ILevelHolder::HelpDidCompleted() {
    if (auto* help = HelpManager::Instance.get()) help->HelpDidCompleted(helpScreenIndex);
}

}  // namespace jam::game::flow
