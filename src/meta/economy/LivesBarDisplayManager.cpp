/*
 * Copies the stock of lives into the header's labels and looks. The count is read first because
 * GetLives applies any due refill, so the countdown written afterwards belongs to the refill still
 * pending.
 */
#include "meta/economy/LivesBarDisplayManager.h"

#include "meta/economy/LivesManager.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace jam::meta {

void LivesBarDisplayManager::Refresh() {
    const int lives = LivesManager::GetLives();
    if (auto* t = LivesCount.get()) t->text = std::to_string(lives);
    const bool full = lives == LivesManager::MaxLives;
    if (auto* o = LivesFullDisplay.get()) o->SetActive(full);
    if (auto* o = LivesNotFullDisplay.get()) o->SetActive(!full);
    if (!full)
        if (auto* t = GiveHeartTimeRemaining.get()) t->text = LivesManager::RemainingTimeText();
}

}  // namespace jam::meta
