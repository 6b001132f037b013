#include "meta/economy/Balances.h"

#include <climits>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {

int Add(const std::string& key, const char* what, int amount, const std::string& reason) {
    int before = jam::Prefs::GetInt(key, 0);
    int after = Balances::SaturatingAdd(before, amount);
    jam::Prefs::SetInt(key, after);
    jam::Log::Info(std::string(what) + " " + std::to_string(before) + " -> " +
                   std::to_string(after) + (reason.empty() ? "" : " (" + reason + ")"));
    return after;
}

bool Spend(const std::string& key, const char* what, int price, const std::string& reason) {
    if (price < 0) {
        jam::Log::Warning(std::string(what) + ": refused a negative price " + std::to_string(price));
        return false;
    }
    int before = jam::Prefs::GetInt(key, 0);
    if (before < price) return false;
    jam::Prefs::SetInt(key, before - price);
    jam::Log::Info(std::string(what) + " " + std::to_string(before) + " -> " +
                   std::to_string(before - price) + (reason.empty() ? "" : " (" + reason + ")"));
    return true;
}

}  // namespace

int Balances::SaturatingAdd(int balance, int amount) {
    int64_t sum = static_cast<int64_t>(balance) + amount;
    if (sum > INT_MAX) return INT_MAX;
    // Taking coins away never leaves a debt; a balance that was already negative only rises.
    if (amount < 0 && sum < 0) return balance < 0 ? balance : 0;
    return static_cast<int>(sum);
}

int Balances::Coins() { return jam::Prefs::GetInt(CoinsKey(), 0); }
int Balances::Diamonds() { return jam::Prefs::GetInt(DiamondsKey(), 0); }

int Balances::AddCoins(int amount, const std::string& reason) {
    return Add(CoinsKey(), "Coins", amount, reason);
}
int Balances::AddDiamonds(int amount, const std::string& reason) {
    return Add(DiamondsKey(), "Diamonds", amount, reason);
}
bool Balances::SpendCoins(int price, const std::string& reason) {
    return Spend(CoinsKey(), "Coins", price, reason);
}
bool Balances::SpendDiamonds(int price, const std::string& reason) {
    return Spend(DiamondsKey(), "Diamonds", price, reason);
}
