/*
 * Opens the next group of extra waiting slots and then notifies the listeners of
 * OnExtraSlotsGiven. The free use, the video reward and the coin purchase all end in
 * GiveWaitingSlots and differ in what is paid and in whether running booster effects are finished
 * first. WaitingSlotsManager owns the groups and the index of the next one.
 */
#include "game/boosters/GiveWaitingSlotsPowerManager.h"

#include "game/board/WaitingSlotsManager.h"
#include "meta/economy/Balances.h"
#include "meta/progress/PrefKeys.h"

using jam::game::board::WaitingSlotsManager;
using jam::meta::Balances;

namespace jam::game::boosters {

GiveWaitingSlotsPowerManager::GiveWaitingSlotsPowerManager()
    : Booster(jam::meta::keys::FreeWaitingSlots, 3) {
    RequiredLevelToUnlock = 0;
}

void GiveWaitingSlotsPowerManager::Awake() {
    Booster::Awake();
    jam::RegisterFirstInstance(Instance, this);
}

bool GiveWaitingSlotsPowerManager::Applies() const {
    auto* w = WaitingSlotsManager::Instance.get();
    // Stays true after the last group has opened; CanApply tells that case apart.
    return w && !w->waitingSlotGroups.empty();
}

bool GiveWaitingSlotsPowerManager::CanApply() const {
    auto* w = WaitingSlotsManager::Instance.get();
    // With two groups, indexes 0 and 1 pass and 2 means all are open.
    return w && w->currentSlotGroup < static_cast<int>(w->waitingSlotGroups.size());
}

void GiveWaitingSlotsPowerManager::OnFreePress() {
    GiveWaitingSlots();
    ConsumeFree();
    UpdateUI();
}

void GiveWaitingSlotsPowerManager::GiveWaitingSlotsWatchVideoDidComplete() {
    GiveWaitingSlots();
}

void GiveWaitingSlotsPowerManager::FreeGiveWaitingSlotsOfferPressed() {
    // Effects are cut short only for a press that has a free use to spend.
    if (isUsable() && GetFreesAllowed() > 0) Effects().FinishAll();
    FreeButtonPressed();
}

void GiveWaitingSlotsPowerManager::WatchVideoGiveWaitingSlotsOfferPressed() {
    ShowVideo(true);
}

void GiveWaitingSlotsPowerManager::GiveWaitingSlotsWithCoinsAndContinueGameplayButtonPressed() {
    // Checked before the coins are taken, so nothing is charged when no group is left.
    if (!CanApply()) return;
    if (!Balances::SpendCoins(ExtraSlotsPrice, "extra waiting slots")) return;
    Effects().FinishAll();
    GiveWaitingSlots();
}

void GiveWaitingSlotsPowerManager::GiveWaitingSlots() {
    if (auto* w = WaitingSlotsManager::Instance.get()) w->AddNextSlotGroup();
    OnWaitingSlotsGiven();
}

void GiveWaitingSlotsPowerManager::OnWaitingSlotsGiven() {
    OnExtraSlotsGiven.Invoke();
}

std::string GiveWaitingSlotsPowerManager::Unavailable() const {
    return "ALL OPEN";
}

}  // namespace jam::game::boosters
