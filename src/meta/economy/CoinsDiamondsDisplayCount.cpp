/*
 * Writes both balances into their labels at the one moment updateType selects: start, every frame
 * or enable. RefreshDisplay can also be called directly in any mode, and it skips a label that is
 * not set.
 */
#include "meta/economy/CoinsDiamondsDisplayCount.h"

#include <string>

#include "meta/economy/Balances.h"
#include "platform/ui/Text.h"

namespace jam::meta {

void CoinsDiamondsDisplayCount::RefreshDisplay() {
    if (auto* t = CoinsCountDisplay.get()) t->text = std::to_string(Balances::Coins());
    if (auto* t = DiamondsCountDisplay.get()) t->text = std::to_string(Balances::Diamonds());
}

void CoinsDiamondsDisplayCount::Start() {
    if (updateType == UpdateType::OnStart) RefreshDisplay();
}

void CoinsDiamondsDisplayCount::Update() {
    if (updateType == UpdateType::EveryFrame) RefreshDisplay();
}

void CoinsDiamondsDisplayCount::OnEnable() {
    if (updateType == UpdateType::OnEnable) RefreshDisplay();
}

}  // namespace jam::meta
