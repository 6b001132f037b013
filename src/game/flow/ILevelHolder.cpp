/*
 * Keeps one holder slot per engine for the level flow to query, and passes help-screen closing on
 * to HelpManager.
 */
#include "game/flow/ILevelHolder.h"

#include "game/flow/HelpManager.h"
#include "platform/core/Engine.h"
#include "platform/core/PerEngine.h"

namespace jam::game::flow {

namespace {
struct HolderInPlay {
    jam::Ref<ILevelHolder> holder;
};
}  // namespace

ILevelHolder* ILevelHolder::InPlay() {
    return jam::PerEngine<HolderInPlay>().holder.get();
}

bool ILevelHolder::RegisterHolder() {
    return jam::RegisterFirstInstance(jam::PerEngine<HolderInPlay>().holder, this);
}

void ILevelHolder::HelpDidCompleted() {
    // HelpManager checks the index first, so one outside its screens does nothing.
    if (auto* help = HelpManager::Instance.get()) help->HelpDidCompleted(helpScreenIndex);
}

}  // namespace jam::game::flow
