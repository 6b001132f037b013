#include "game/goods/TargetManager.h"

#include <string>

#include "game/queue/ObjectSlotGroupsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

void TargetManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    if (auto* p = TargetParent.get()) p->SetActive(false);
}

void TargetManager::TargetDidStarted() {
    auto* q = ObjectSlotGroupsManager::Instance.get();
    auto* group = q ? q->GetCurrentObjectSlotGroup() : nullptr;
    if (group && TargetDisplay) {
        std::string path = "Goods/Goods_" + std::to_string(group->CanContainObjectOfObjectID);
        jam::Log::Info("spritePath| " + path);
        TargetDisplay->picture.reset();
        TargetDisplay->pictureName = path;
    }
    jam::Log::Info("Show Target");
    if (auto* p = TargetParent.get()) {
        p->SetActive(true);
        // The view pops in: a short scale from small to full size.
        p->transform.localScale = {0.6f, 0.6f, 1};
        jam::Tweens::Scale(p, jam::Vec3{1, 1, 1}, 0.2f).SetEase(jam::Ease::OutBack);
    }
}

void TargetManager::TargetDidCompleted() {
    jam::Log::Info("Hide Target");
    if (auto* p = TargetParent.get()) p->SetActive(false);
}
