#pragma once
#include <functional>
#include <string>

#include "meta/progress/PrefKeys.h"
#include "platform/core/CallbackList.h"

namespace jam::meta {

// One change of saved progress, as announced to subscribers after it has been saved.
struct ProgressEvent {
    std::string command;  // "CompleteLevel", "OpenLevel", "SelectLevel", "UnlockLevels",
                          // "SetLevelCount", "AddCoins", "SpendCoins", "AddDiamonds",
                          // "SpendDiamonds"
    std::string key;      // the pref key it changed
    int before = 0;
    int after = 0;
    std::string reason;  // the caller's words, may be empty
};

// The commands that change saved progress: the level reached, the level cap, the selected and
// unlocked levels, coins and diamonds. Each one checks its argument, applies it, saves the
// store at once, logs one line and raises one ProgressEvent. A command that cannot apply (a
// level past the cap, a negative price, a balance that does not cover it) changes nothing,
// saves nothing, raises nothing and returns false.
class Progress {
public:
    // The saved level reaches the next one, never beyond the stored cap: at the cap a win
    // replays the cap's level.
    static bool CompleteLevel(const std::string& reason = "");
    // Opens a given level (a development start): 0 <= level <= the cap, when a cap is stored.
    static bool OpenLevel(int level, const std::string& reason = "");
    // Stores the number of levels (0 means not set).
    static bool SetLevelCount(int count, const std::string& reason = "");
    // The level chosen in level selection: 0 <= level < the level count, when one is stored.
    static bool SelectLevel(int level, const std::string& reason = "");
    // Opens levels up to count; never closes one, never opens more than the level count.
    static bool UnlockLevels(int count, const std::string& reason = "");

    // Balances. An addition saturates at the int range, and a negative amount never takes
    // the balance below zero; it returns the new balance. A spend needs the whole price.
    static int AddCoins(int amount, const std::string& reason = "");
    static int AddDiamonds(int amount, const std::string& reason = "");
    static bool SpendCoins(int price, const std::string& reason = "");
    static bool SpendDiamonds(int price, const std::string& reason = "");
    static int SaturatingAdd(int balance, int amount);

    // Every applied command of the current engine, in order. The handle removes the handler.
    static CallbackHandle Subscribe(std::function<void(const ProgressEvent&)> fn);

private:
    // Writes after, saves, logs "<what> <before> -> <after> (<reason>)" and raises the event.
    static void Write(const ProgressKey<int>& key, const char* command, const std::string& what,
                      int after, const std::string& reason);
    static int Add(const ProgressKey<int>& key, const char* command, const char* what, int amount,
                   const std::string& reason);
    static bool Spend(const ProgressKey<int>& key, const char* command, const char* what, int price,
                      const std::string& reason);
};

}  // namespace jam::meta
