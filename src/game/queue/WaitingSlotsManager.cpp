/*
 * Hands out free waiting slots and reports when the area is full. PlayerSlotMovement reserves what
 * GetEmptySlot returns and calls WaitingSlotDidOccupied after landing.
 */
#include "game/queue/WaitingSlotsManager.h"

#include "game/queue/LevelFlowLink.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

void WaitingSlotsManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
}

// The first empty slot in list order wins. It is not reserved here, so the caller must do that
// before anyone else asks.
WaitingSlot* WaitingSlotsManager::GetEmptySlot() const {
    for (auto& s : waitingSlots)
        if (s && s->isSlotEmpty()) return s.get();
    return nullptr;
}

// A reserved slot or a dead reference counts as not occupied; an empty list counts as full.
bool WaitingSlotsManager::isAllSlotsOccupied() const {
    for (auto& s : waitingSlots)
        if (!s || !s->isSlotOccupied()) return false;
    return true;
}

void WaitingSlotsManager::WaitingSlotDidOccupied() {
    jam::Log::Info(" Waiting Slot Did Occupoied ");
    if (!isAllSlotsOccupied()) return;
    jam::Log::Info(" Waiting Slot Did Occupoied 2");
    if (CanAddNextSlotGroup()) {
        jam::Log::Info(" Waiting Slot Did Occupoied 3");
        GetLevelFlow().OnWaitingSlotsFinished();
    } else {
        jam::Log::Info(" Waiting Slot Did Occupoied 4");
        GetLevelFlow().OnExtraWaitingSlotsFinished();
    }
}

// With one extra group, index 0 gives true; after AddNextSlotGroup the index is 1 and this turns
// false, so the next full area reports the extra slots as finished.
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
