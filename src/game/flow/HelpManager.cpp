#include "game/flow/HelpManager.h"

#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/UIViewAnimationEvents.h"

using jam::ui::UIViewAnimationEvents;

namespace jam::game::flow {

void HelpManager::Awake() {
    if (!jam::RegisterFirstInstance(Instance, this))
        jam::Log::Warning("HelpManager: a second help manager in the scene is ignored");
}

bool HelpManager::CanShowDialogueAtIndex(int ind) const {
    return ind >= 0 && ind < static_cast<int>(HelpScreens.size());
}

void HelpManager::ShowHelpScreenAtIndex(int ind) {
    if (!CanShowDialogueAtIndex(ind)) {
        jam::Log::Info("start gameplay");
        return;
    }
    for (auto& s : HelpScreens)
        if (auto* o = s.get()) o->SetActive(false);
    if (auto* o = HelpScreens[ind].get()) {
        o->SetActive(true);
        if (auto* view = o->GetComponent<UIViewAnimationEvents>()) view->Show();
    } else {
        // A screen that is gone can never be closed, so play must not wait for it.
        jam::Log::Warning("HelpManager: help screen " + std::to_string(ind) + " is missing");
        HelpDidHide();
    }
}

void HelpManager::HelpDidCompleted(int ind) {
    if (!CanShowDialogueAtIndex(ind)) return;
    auto* o = HelpScreens[ind].get();
    if (!o) return;
    auto* view = o->GetComponent<UIViewAnimationEvents>();
    if (view && view->OnHide.enabled) {
        view->Hide();
    } else if (view) {
        // A view without a hide animation has no hide-complete event to start play.
        if (!o->activeInHierarchy()) return;
        view->Hide();
        HelpDidHide();
    } else {
        // Without a view there is no hide animation to wait for.
        o->SetActive(false);
        HelpDidHide();
    }
}

void HelpManager::HelpDidHide() {
    jam::Log::Info("start gameplay");
    if (auto* gm = Managers::GameManager::Instance.get()) gm->StartGameplay();
}

}  // namespace jam::game::flow
