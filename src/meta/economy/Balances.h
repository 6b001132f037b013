#pragma once
#include <string>

// The one place where the coin and diamond balances change. Every earning and spending goes
// through these operations: they read the stored balance, apply the change and write it back in
// the same step, and log it.
struct Balances {
    static std::string CoinsKey() { return "TotalCoins"; }
    static std::string DiamondsKey() { return "TotalDiamonds"; }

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
