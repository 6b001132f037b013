/*
 * Checks the coin and diamond balances against the stored prefs behind them. Tests write a balance
 * straight into its key or leave it absent, call Balances, then compare both the result and the
 * stored number. Each test gets a new engine and folder, so no balance leaks from one to the next.
 */
#include <climits>

#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "meta/economy/Balances.h"
#include "platform/prefs/PrefStore.h"

using jam::meta::Balances;

namespace {

using jam::test::EngineTest;

class BalancesTest : public EngineTest {};

TEST_F(BalancesTest, AbsentBalancesReadZeroAndTheFirstEarningWritesTheKey) {
    EXPECT_EQ(Balances::Coins(), 0);
    EXPECT_FALSE(jam::Prefs::HasKey("TotalCoins"));
    EXPECT_EQ(Balances::AddCoins(250), 250);
    EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), 250);
    EXPECT_EQ(Balances::AddDiamonds(5), 5);
    EXPECT_EQ(jam::Prefs::GetInt("TotalDiamonds"), 5);
}

TEST_F(BalancesTest, AdditionsSaturateAndNeverGoBelowZero) {
    // The first row would pass INT_MAX and stops there. The INT_MIN row matters because that
    // amount has no positive counterpart in an int, so code that negates it would overflow.
    struct Case {
        int balance, amount, expected;
    } cases[] = {
        {INT_MAX - 10, 5000000, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {100, -30, 70},
        {100, -500, 0},
        {0, INT_MIN, 0},
        {-20, 50, 30},  // an old negative balance rises normally
    };
    for (const Case& c : cases) {
        jam::Prefs::SetInt("TotalCoins", c.balance);
        EXPECT_EQ(Balances::AddCoins(c.amount), c.expected) << c.balance << " + " << c.amount;
        EXPECT_EQ(jam::Prefs::GetInt("TotalCoins"), c.expected);
    }
}

TEST_F(BalancesTest, SpendingNeedsTheWholePriceAndRefusesNegativePrices) {
    jam::Prefs::SetInt("TotalDiamonds", 40);
    // One short of the price is refused and takes nothing; the exact price is accepted and leaves
    // zero.
    EXPECT_FALSE(Balances::SpendDiamonds(41));
    EXPECT_EQ(Balances::Diamonds(), 40);
    EXPECT_TRUE(Balances::SpendDiamonds(40));
    EXPECT_EQ(Balances::Diamonds(), 0);
    jam::Prefs::SetInt("TotalCoins", 10);
    // Subtracting a negative price would add 1000 coins, so it has to be refused.
    EXPECT_FALSE(Balances::SpendCoins(-1000));
    EXPECT_EQ(Balances::Coins(), 10);
}

}  // namespace
