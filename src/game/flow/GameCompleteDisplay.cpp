#include "game/flow/GameCompleteDisplay.h"

#include <algorithm>
#include <cmath>

#include "game/flow/GameManager.h"
#include "meta/economy/Balances.h"
#include "platform/core/Engine.h"

void GameCompleteDisplay::Set(int reward) {
    reward_ = std::max(0, reward);
    if (auto* t = Reward.get()) t->text = std::to_string(reward);
    oldTotalCoins = Balances::Coins();
    newTotalCoins = Balances::SaturatingAdd(oldTotalCoins, reward_);
    if (auto* t = TotalCoins.get()) t->text = std::to_string(oldTotalCoins);
    const int level = Managers::GameManager::Instance ? Managers::GameManager::Instance->currentLevel : 0;
    if (auto* t = LevelDisplay.get()) t->text = "Level " + std::to_string(level + 1) + " COMPLETED";
    pending_ = true;
    paid_ = false;
}

void GameCompleteDisplay::OnEnable() {
    if (pending_) CountCoins();
}

void GameCompleteDisplay::CountCoins() {
    if (!pending_ || paid_) return;
    paid_ = true;
    pending_ = false;
    Balances::AddCoins(reward_, "level complete");
    countElapsed_ = 0;
}

void GameCompleteDisplay::Update() {
    if (countElapsed_ < 0) return;
    countElapsed_ += jam::Time::unscaledDeltaTime();
    const float t = countSeconds > 0 ? std::min(1.f, countElapsed_ / countSeconds) : 1.f;
    const int shown = oldTotalCoins + static_cast<int>(std::lround((newTotalCoins - oldTotalCoins) * static_cast<double>(t)));
    if (auto* label = TotalCoins.get()) label->text = std::to_string(shown);
    if (t >= 1) countElapsed_ = -1;
}
