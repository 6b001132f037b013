/*
 * Forwards balance changes to Progress, so its rules apply whichever name a caller uses. Coins and
 * Diamonds are the exception: they read the stored preference directly on each call. Nothing is
 * cached here, so there is no copy to keep in step.
 */
#include "meta/economy/Balances.h"

#include "meta/progress/Progress.h"

using jam::meta::Progress;

namespace jam::meta {

int Balances::SaturatingAdd(int balance, int amount) {
    return Progress::SaturatingAdd(balance, amount);
}
int Balances::Coins() {
    return jam::meta::keys::TotalCoins.Get();
}
int Balances::Diamonds() {
    return jam::meta::keys::TotalDiamonds.Get();
}
int Balances::AddCoins(int amount, const std::string& reason) {
    return Progress::AddCoins(amount, reason);
}
int Balances::AddDiamonds(int amount, const std::string& reason) {
    return Progress::AddDiamonds(amount, reason);
}
bool Balances::SpendCoins(int price, const std::string& reason) {
    return Progress::SpendCoins(price, reason);
}
bool Balances::SpendDiamonds(int price, const std::string& reason) {
    return Progress::SpendDiamonds(price, reason);
}

}  // namespace jam::meta
