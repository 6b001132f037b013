#include "game/board/WaitingSlotsManager.h"

#include "game/board/LevelFlowLink.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam::game::board {

void WaitingSlotsManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
}

WaitingSlot* WaitingSlotsManager::GetEmptySlot() const {
    for (auto& s : waitingSlots)
        if (s && s->isSlotEmpty()) return s.get();
    return nullptr;
}

bool WaitingSlotsManager::isAllSlotsOccupied() const {
    for (auto& s : waitingSlots)
        if (!s || !s->isSlotOccupied()) return false;
    return true;
}

void WaitingSlotsManager::WaitingSlotDidOccupied() {
    jam::Log::Info(" Waiting Slot Did Occupoied ");
    if (!isAllSlotsOccupied()) return;
    jam::Log::Info(" Waiting Slot Did Occupoied 2");
    fullCheckPending_ = true;
    settledLastFrame_ = false;
}

bool WaitingSlotsManager::isQueueSettled() {
    auto* queue = ObjectSlotGroupsManager::Instance.get();
    auto* current = queue ? queue->GetCurrentObjectSlotGroup() : nullptr;
    if (!current) return true;
    if (!current->isSlotGroupReachedOnPickPoint || current->isMoving()) return false;
    // A vehicle whose every seat is taken or promised leaves, and the next one may take what waits.
    for (auto& seat : current->objectSlots)
        if (seat && seat->isEmpty()) return true;
    return false;
}

// After the late update of a frame in which the queue was already settled, every waiting mover
// has had its update to take a seat it was offered; a waiting area still full then fails.
void WaitingSlotsManager::LateUpdate() {
    if (!fullCheckPending_) return;
    if (!isAllSlotsOccupied()) {
        fullCheckPending_ = false;
        return;
    }
    const bool settled = isQueueSettled();
    const bool decide = settled && settledLastFrame_;
    settledLastFrame_ = settled;
    if (!decide) return;
    fullCheckPending_ = false;
    DecideFull();
}

void WaitingSlotsManager::DecideFull() {
    if (CanAddNextSlotGroup()) {
        jam::Log::Info(" Waiting Slot Did Occupoied 3");
        GetLevelFlow().OnWaitingSlotsFinished();
    } else {
        jam::Log::Info(" Waiting Slot Did Occupoied 4");
        GetLevelFlow().OnExtraWaitingSlotsFinished();
    }
}

bool WaitingSlotsManager::CanAddNextSlotGroup() const {
    bool can = currentSlotGroup < static_cast<int>(waitingSlotGroups.size());
    jam::Log::Info(can ? " CanAddNextSlotGroup TRUE" : " CanAddNextSlotGroup FALSE");
    return can;
}

void WaitingSlotsManager::AddNextSlotGroup() {
    if (!CanAddNextSlotGroup()) return;
    AddSlotGroup(waitingSlotGroups[currentSlotGroup].get());
    ++currentSlotGroup;
}

void WaitingSlotsManager::AddSlotGroup(WaitingSlotGroupManager* group) {
    if (!group) return;
    group->gameObject().SetActive(true);
    for (auto& s : group->waitingSlots) AddSlot(s.get());
}

void WaitingSlotsManager::AddSlot(WaitingSlot* slot) {
    if (slot) waitingSlots.emplace_back(slot);
}

}  // namespace jam::game::board
