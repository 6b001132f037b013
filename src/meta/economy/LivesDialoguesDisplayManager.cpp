/*
 * Runs the refill and full dialogues on top of LivesManager, which holds the actual stock. Both
 * ways of gaining a life, coins and video, end in IncrementLive and then fire OnLifeDidGiven.
 * While the refill dialogue is visible, LateUpdate keeps its labels current, which also applies
 * refills that fall due.
 */
#include "meta/economy/LivesDialoguesDisplayManager.h"

#include "meta/economy/Balances.h"
#include "meta/economy/LivesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace jam::meta {

void LivesDialoguesDisplayManager::Awake() {
    RegisterFirstInstance(Instance, this);
}

void LivesDialoguesDisplayManager::AddLivesButtonPressed() {
    if (LivesManager::isLivesFull()) {
        if (auto* o = FullLivesDialogue.get()) o->SetActive(true);
    } else if (auto* o = RefillLivesDialogue.get()) {
        o->SetActive(true);
    }
    RefreshLabels();
}

void LivesDialoguesDisplayManager::GetLivesWithCoinsButtonPressed() {
    const int coins = Balances::Coins();
    Log::Info(" Show Store " + std::to_string(coins) + " LivePrice " + std::to_string(LivePrice));
    // A timed refill may have filled the stock while the dialogue was open. Since lives are capped
    // at MaxLives, paying now would buy nothing, so the screens are corrected instead.
    if (LivesManager::isLivesFull()) {
        Log::Info("Lives are full: no life bought");
        RefreshLivesScreens();
        return;
    }
    if (!Balances::SpendCoins(LivePrice, "a life")) {
        OnNotEnoughCoins.Invoke();
        Log::Info(" Show Store ");
        return;
    }
    IncrementLive();
    OnLifeDidGiven.Invoke();
}

void LivesDialoguesDisplayManager::GetLivesWithVideoDidWatched() {
    IncrementLive();
    OnLifeDidGiven.Invoke();
}

void LivesDialoguesDisplayManager::IncrementLive() {
    LivesManager::IncrementLive(1);
    RefreshLabels();
    auto* full = FullLivesDialogue.get();
    auto* refill = RefillLivesDialogue.get();
    // RefreshLivesScreens always switches one of the two dialogues on, so it runs only if one is
    // already open; otherwise a life gained elsewhere would pop up a dialogue.
    if ((full && full->activeSelf()) || (refill && refill->activeSelf())) RefreshLivesScreens();
}

// Exactly one dialogue is meant to be on afterwards, chosen by the stock: 5 of 5 lives shows the
// full one, 4 shows the refill one.
void LivesDialoguesDisplayManager::RefreshLivesScreens() {
    const bool full = LivesManager::isLivesFull();
    if (auto* o = FullLivesDialogue.get()) o->SetActive(full);
    if (auto* o = RefillLivesDialogue.get()) o->SetActive(!full);
}

void LivesDialoguesDisplayManager::CloseDialogues() {
    if (auto* o = FullLivesDialogue.get()) o->SetActive(false);
    if (auto* o = RefillLivesDialogue.get()) o->SetActive(false);
}

void LivesDialoguesDisplayManager::LateUpdate() {
    auto* refill = RefillLivesDialogue.get();
    // Checks the whole hierarchy, so a refill dialogue under a hidden parent costs no refresh.
    if (refill && refill->activeInHierarchy()) RefreshLabels();
}

void LivesDialoguesDisplayManager::RefreshLabels() {
    const int lives = LivesManager::GetLives();
    if (auto* t = LivesCount.get()) t->text = std::to_string(lives);
    // With a full stock no life is pending, so the countdown text is left as it was.
    if (lives == LivesManager::MaxLives) {
        // The last life came back while the refill dialogue was open: it turns into the full one.
        auto* refill = RefillLivesDialogue.get();
        if (refill && refill->activeSelf()) RefreshLivesScreens();
        return;
    }
    if (auto* t = GiveHeartTimeRemaining.get()) t->text = LivesManager::RemainingTimeText();
}

}  // namespace jam::meta
