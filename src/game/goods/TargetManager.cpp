/*
 * Shows and hides the panel that pictures the good wanted by the current slot group. Awake finds
 * the panel's view and switches the panel off; TargetDidStarted sets the picture before the panel
 * appears.
 */
#include "game/goods/TargetManager.h"

#include <string>

#include "game/board/ObjectSlotGroupsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using jam::ui::UIViewAnimationEvents;

using jam::game::board::ObjectSlotGroupsManager;

namespace jam::game::goods {

void TargetManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    if (auto* p = TargetParent.get()) {
        TargetAnimation = p->GetComponent<UIViewAnimationEvents>();
        p->SetActive(false);
    }
}

void TargetManager::TargetDidStarted() {
    auto* q = ObjectSlotGroupsManager::Instance.get();
    auto* group = q ? q->GetCurrentObjectSlotGroup() : nullptr;
    if (group && TargetDisplay) {
        std::string path = "Goods/Goods_" + std::to_string(group->CanContainObjectOfObjectID);
        jam::Log::Info("spritePath| " + path);
        // The picture held so far is dropped when the name changes; kind 7 gives Goods/Goods_7.
        TargetDisplay->picture.reset();
        TargetDisplay->pictureName = path;
    }
    jam::Log::Info("Show Target");
    if (auto* p = TargetParent.get()) p->SetActive(true);
    if (auto* view = TargetAnimation.get()) view->Show();
}

void TargetManager::TargetDidCompleted() {
    jam::Log::Info("Hide Target");
    // With a view, closing is left to its hide animation, which switching the panel off here would
    // cut short.
    if (auto* view = TargetAnimation.get())
        view->Hide();
    else if (auto* p = TargetParent.get())
        p->SetActive(false);
}

}  // namespace jam::game::goods
