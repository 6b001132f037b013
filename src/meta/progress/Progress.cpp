/*
 * Checks and applies changes to the saved levels, coins and diamonds. Each command reads the
 * stored values it needs, refuses bad arguments before touching anything, and hands the new value
 * to Write, the one place that sets a key. Write then saves, logs and tells subscribers, in that
 * order, so a handler that reads the key sees the new value. Coins and diamonds share Add and
 * Spend and differ only in key and names.
 */
#include "meta/progress/Progress.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace jam::meta {

namespace {

// The subscribers live with the engine, so a test's handlers never outlive its engine.
struct ProgressEvents : EngineService {
    CallbackList1<const ProgressEvent&> list;
};

// Returns false so that a command can log and refuse in one return statement.
bool Refuse(const std::string& what, const std::string& why) {
    Log::Warning(what + ": refused " + why);
    return false;
}

}  // namespace

void Progress::Write(const ProgressKey<int>& key, const char* command, const std::string& what,
                     int after, const std::string& reason) {
    // Get is not virtual and the parameter is the base key type, so for CurrentLevel this is the
    // raw stored number, even a negative one, whereas CompleteLevel reads it raised to 0.
    const int before = key.Get();
    key.Set(after);
    Prefs::Store().SaveInBackground();
    Log::Info(what + " " + std::to_string(before) + " -> " + std::to_string(after) +
              (reason.empty() ? "" : " (" + reason + ")"));
    // Only looks the service up: without one there is nobody to tell, and the change is already
    // saved.
    if (auto* events = Engine::Current().FindService<ProgressEvents>())
        events->list.Invoke(ProgressEvent{command, key.name, before, after, reason});
}

bool Progress::CompleteLevel(const std::string& reason) {
    const int cap = keys::TotalLevels.Get();
    // The saved level is cut to the cap before and after the step. With a cap of 10, 4 becomes 5,
    // 10 stays 10 and a stored 12 comes back to 10. A win at the cap is still written and
    // announced, with before equal to after.
    const int saved = std::min(cap, keys::CurrentLevel.Get());
    Write(keys::CurrentLevel, "CompleteLevel", keys::CurrentLevel.name, std::min(cap, saved + 1),
          reason);
    return true;
}

bool Progress::OpenLevel(int level, const std::string& reason) {
    const int cap = keys::TotalLevels.Get();
    // The cap itself is allowed here, unlike in SelectLevel: with a cap of 10, level 10 opens and
    // 11 is refused. A cap of 0 turns the upper check off.
    if (level < 0 || (cap > 0 && level > cap))
        return Refuse(keys::CurrentLevel.name, "level " + std::to_string(level) +
                                                   " (the levels run from 0 to " +
                                                   std::to_string(cap) + ")");
    Write(keys::CurrentLevel, "OpenLevel", keys::CurrentLevel.name, level, reason);
    return true;
}

// Leaves the other level keys alone, so after a lower count they may lie above it until their own
// commands next write them.
bool Progress::SetLevelCount(int count, const std::string& reason) {
    if (count < 0)
        return Refuse(keys::TotalLevels.name, "a negative level count " + std::to_string(count));
    Write(keys::TotalLevels, "SetLevelCount", keys::TotalLevels.name, count, reason);
    return true;
}

bool Progress::SelectLevel(int level, const std::string& reason) {
    const int count = keys::TotalLevels.Get();
    // Levels count from 0, so with 10 levels the last one that can be selected is 9.
    if (level < 0 || (count > 0 && level >= count))
        return Refuse(keys::SelectedLevel.name, "level " + std::to_string(level) + " of " +
                                                    std::to_string(count) + " levels");
    Write(keys::SelectedLevel, "SelectLevel", keys::SelectedLevel.name, level, reason);
    return true;
}

bool Progress::UnlockLevels(int count, const std::string& reason) {
    const int total = keys::TotalLevels.Get();
    const int open = keys::UnlockedLevelsCount.Get();
    // An equal count passes, and is written and announced although nothing changes.
    if (count < open)
        return Refuse(keys::UnlockedLevelsCount.name, "to close levels (" + std::to_string(open) +
                                                          " -> " + std::to_string(count) + ")");
    if (total > 0 && count > total)
        return Refuse(keys::UnlockedLevelsCount.name,
                      std::to_string(count) + " of " + std::to_string(total) + " levels");
    Write(keys::UnlockedLevelsCount, "UnlockLevels", keys::UnlockedLevelsCount.name, count, reason);
    return true;
}

int Progress::SaturatingAdd(int balance, int amount) {
    // The sum is made in 64 bits because two ints can overflow before the limit is tested.
    int64_t sum = static_cast<int64_t>(balance) + amount;
    if (sum > INT_MAX) return INT_MAX;
    // Taking coins away never leaves a debt; a balance that was already negative only rises.
    if (amount < 0 && sum < 0) return balance < 0 ? balance : 0;
    // The lower int limit needs no test: a negative sum gets here only when the amount is not
    // negative, so it is no lower than the balance. For example -5 + 3 gives -2, while 30 - 50 was
    // turned into 0 above and -5 - 10 into -5.
    return static_cast<int>(sum);
}

// Returns the balance after saturation, which can differ from the old balance plus amount.
int Progress::Add(const ProgressKey<int>& key, const char* command, const char* what, int amount,
                  const std::string& reason) {
    const int after = SaturatingAdd(key.Get(), amount);
    Write(key, command, what, after, reason);
    return after;
}

bool Progress::Spend(const ProgressKey<int>& key, const char* command, const char* what, int price,
                     const std::string& reason) {
    // A negative price would raise the balance through the subtraction below. A price of 0 passes
    // if the balance is not negative, and is announced like any other spend.
    if (price < 0) return Refuse(what, "a negative price " + std::to_string(price));
    const int before = key.Get();
    if (before < price) return false;  // not enough: the caller tells the player
    Write(key, command, what, before - price, reason);
    return true;
}

int Progress::AddCoins(int amount, const std::string& reason) {
    return Add(keys::TotalCoins, "AddCoins", "Coins", amount, reason);
}
int Progress::AddDiamonds(int amount, const std::string& reason) {
    return Add(keys::TotalDiamonds, "AddDiamonds", "Diamonds", amount, reason);
}
bool Progress::SpendCoins(int price, const std::string& reason) {
    return Spend(keys::TotalCoins, "SpendCoins", "Coins", price, reason);
}
bool Progress::SpendDiamonds(int price, const std::string& reason) {
    return Spend(keys::TotalDiamonds, "SpendDiamonds", "Diamonds", price, reason);
}

// Handlers belong to the engine that is current at this call; a later engine does not inherit
// them.
CallbackHandle Progress::Subscribe(std::function<void(const ProgressEvent&)> fn) {
    return Engine::Current().Service<ProgressEvents>().list.Add(std::move(fn));
}

}  // namespace jam::meta
