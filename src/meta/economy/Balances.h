#pragma once
#include <string>

#include "meta/progress/PrefKeys.h"

namespace jam::meta {

// The coin and diamond balances. Every earning and spending is a jam::meta::Progress command
// (checked, saved, logged, announced); these are its names for the economy's callers.
struct Balances {
    static std::string CoinsKey() { return jam::meta::keys::TotalCoins.name; }
    static std::string DiamondsKey() { return jam::meta::keys::TotalDiamonds.name; }

    static int Coins();
    static int Diamonds();

    // Adds to the balance read now; the sum saturates at the int range, and a negative amount
    // never takes the balance below zero. Returns the new balance.
    static int AddCoins(int amount, const std::string& reason = "");
    static int AddDiamonds(int amount, const std::string& reason = "");

    // Takes price off the balance only when the balance covers it; false leaves it untouched.
    static bool SpendCoins(int price, const std::string& reason = "");
    static bool SpendDiamonds(int price, const std::string& reason = "");

    // The saturating arithmetic behind every change, for callers that need to preview a result.
    static int SaturatingAdd(int balance, int amount);
};

}  // namespace jam::meta
