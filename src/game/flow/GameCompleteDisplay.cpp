/*
 * Prepares the reward screen in Set and pays out once in CountCoins. Set must come before the
 * screen is enabled, since OnEnable pays only while pending_ is true.
 */
#include "game/flow/GameCompleteDisplay.h"

#include <algorithm>
#include <string>

#include "game/flow/GameManager.h"
#include "meta/economy/Balances.h"
#include "platform/core/Log.h"

using jam::meta::Balances;

namespace jam::game::flow {

void GameCompleteDisplay::Set(int reward) {
    reward_ = std::max(0, reward);
    if (auto* t = Reward.get()) t->text = std::to_string(reward);
    oldTotalCoins = Balances::Coins();
    // The sum stops at the limit instead of overflowing.
    newTotalCoins = Balances::SaturatingAdd(oldTotalCoins, reward_);
    if (auto* t = TotalCoins.get()) t->text = std::to_string(oldTotalCoins);
    if (auto* anim = coinRewardAnimation.get()) {
        anim->fromCoins = oldTotalCoins;
        anim->toCoins = newTotalCoins;
        // The count runs over the balance, so the payout is what credits it.
        anim->SavesToBalance = true;
    }
    const int level =
        Managers::GameManager::Instance ? Managers::GameManager::Instance->currentLevel : 0;
    if (auto* t = LevelDisplay.get()) t->text = "Level " + std::to_string(level + 1) + " COMPLETED";
    pending_ = true;
}

void GameCompleteDisplay::OnEnable() {
    if (pending_) CountCoins();
}

void GameCompleteDisplay::CountCoins() {
    if (!pending_) return;
    // Cleared before paying, so a repeated call or a re-enabled screen pays nothing.
    pending_ = false;
    auto* anim = coinRewardAnimation.get();
    if (!anim) {
        jam::Log::Warning("GameCompleteDisplay: no coin payout; the reward is credited directly");
        // Credits the difference between the totals, so the balance matches the label: from 100 to
        // 140 adds 40.
        Balances::AddCoins(newTotalCoins - oldTotalCoins, "level complete");
        if (auto* t = TotalCoins.get()) t->text = std::to_string(newTotalCoins);
        return;
    }
    anim->CountCoins();
    anim->SaveCoins();
}

}  // namespace jam::game::flow
