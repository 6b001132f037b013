#pragma once
#include <algorithm>

#include "platform/prefs/PrefKey.h"

// Every pref key of the game's meta and game layers, with its type and default, spelled once.
// Adding a key is one line here. Layers below meta (ads, analytics, ui) cannot include this
// header and declare their few keys beside their own code with the same jam::PrefKey.
namespace jam::meta {

// A key of saved progress: anyone may read it, only Progress (src/meta/progress) writes it, so
// every change is checked, saved, logged and announced.
template <class T>
struct ProgressKey {
    const char* name;
    typename PrefKey<T>::Default def;

    T Get() const { return PrefKey<T>{name, def}.Get(); }
    bool Has() const { return PrefKey<T>{name, def}.Has(); }

private:
    friend class Progress;
    void Set(const T& v) const { PrefKey<T>{name, def}.Set(v); }
};

// The saved level index: a damaged negative value reads as the first level, so no screen shows
// "LEVEL -4" and no win saves it.
struct LevelIndexKey : ProgressKey<int> {
    int Get() const { return std::max(0, ProgressKey<int>::Get()); }
};

namespace keys {

// Saved progress (written only by Progress).
inline constexpr LevelIndexKey CurrentLevel{{"CurrentLevel", 0}};  // next level to play, 0-based
inline constexpr ProgressKey<int> TotalLevels{"TotalLevels", 0};   // level cap; 0: not set yet
inline constexpr ProgressKey<int> SelectedLevel{"SelectedLevel", 0};
inline constexpr ProgressKey<int> UnlockedLevelsCount{"UnlockedLevelsCount", 0};
inline constexpr ProgressKey<int> TotalCoins{"TotalCoins", 0};
inline constexpr ProgressKey<int> TotalDiamonds{"TotalDiamonds", 0};

// Level flow.
inline constexpr PrefKey<int> LevelNO{"LevelNO", 0};  // the level number sent with level reports
inline constexpr PrefKeyFamily<int> HelpShown{"HelpShown", 0};  // present once help k was shown

// Economy: lives, daily rewards, spinners, products and vehicles (each written only by its own
// manager: LivesManager, DailyRewardsHandler and its dialogue, RouletteSpinner, ProductInfo,
// ProductGroup, the vehicle screen).
inline constexpr PrefKey<int> Lives{"Lives", 0};  // absent: the first read stores the full stock
inline constexpr PrefKey<std::string> LiveConsumedTime{"LiveConsumedTime", ""};  // UTC text
inline constexpr PrefKey<std::string> LastSavedTime{"LastSavedTime", ""};  // last daily claim, UTC
inline constexpr PrefKey<int> NextDailyRewardToShowIndex{"NextDailyRewardToShowIndex", 0};
inline constexpr PrefKey<int> DailyRewardToShowNow{"DailyRewardToShowNow", -1};
inline constexpr PrefKey<int> RouletteSpinnerFreeSpins{"RouletteSpinnerFreeSpins", 0};
inline constexpr PrefKey<int> RouletteSpinColorIndex{"RouletteSpinColorIndex", 0};
inline constexpr PrefKeyFamily<int> Product{"Product", 0};  // count of product k
inline constexpr PrefKey<int> SelectedVehicleNum{"SelectedVehicleNum", 0};
inline constexpr PrefKey<int> SelectedLook{"SelectedLook", 0};  // the product group of looks
inline constexpr PrefKeyFamily<int> Vehicle{"Vehicle", 0};      // 1: vehicle k unlocked by a reward
inline constexpr PrefKey<int> LevelBasedCoinClaim{"LevelBasedCoinClaim", 0};  // present: claimed

// Settings the game reads besides the sound switches (written only by the settings screen).
inline constexpr PrefKey<int> ColorBlindMode{"ColorBlindMode", 0};  // 1: symbols on play colours

// The settings screen's switches and quality (absent reads as off; the screen stores its
// defaults on first start), and the quality pickers' own level.
inline constexpr PrefKey<int> Sound{"Sound", 0};
inline constexpr PrefKey<int> Effect{"Effect", 0};
inline constexpr PrefKey<int> Vibrate{"Vibrate", 0};
inline constexpr PrefKey<int> Quality{"Quality", 0};
inline constexpr PrefKey<int> QualityLevel{"QualityLevel", 0};

// Scene changes (written only by the shell): the scene the loading screen opens next, and
// where the store and a product page go back to.
inline constexpr PrefKey<std::string> SceneToLoad{"QELTSceneToLoadName", ""};
inline constexpr PrefKey<std::string> StoreBackScene{"StoreBackScene", ""};
inline constexpr PrefKey<std::string> ProductBackScene{"ProductBackScene", ""};

// Rating prompt (written only by RatingSystem and its dialogue; dates in the UTC text form).
// Each event rule also counts under its event's own name ("GameComplete").
inline constexpr PrefKey<std::string> LastLaunchTime{"LastLaunchTime", ""};
inline constexpr PrefKey<std::string> DayBasedRatingTimeStart{"DayBasedRatingTimeStart", ""};
inline constexpr PrefKey<int> LaunchedCount{"LaunchedCount", 0};
inline constexpr PrefKey<int> DayBasedRatingRemindMeLatterStarted{
    "DayBasedRatingRemindMeLatterStarted", 0};
inline constexpr PrefKey<int> LaunchCountRemindMeLatterStarted{"LaunchCountRemindMeLatterStarted",
                                                               0};
inline constexpr PrefKey<int> RatingSystemDisabled{"RatingSystemDisabled", 0};

// Boosters: the free uses left of each (absent: the booster's first read stores its allowance;
// written only by the booster, which never takes it below zero).
inline constexpr PrefKey<int> FreeHammers{"FreeHammers", 0};
inline constexpr PrefKey<int> FreeFreezeTime{"FreeFreezeTime", 0};
inline constexpr PrefKey<int> FreeChangeObjects{"FreeChangeObjects", 0};
inline constexpr PrefKey<int> FreeReCreateAllObjects{"FreeReCreateAllObjects", 0};
inline constexpr PrefKey<int> FreeWaitingSlots{"FreeWaitingSlots", 0};
inline constexpr PrefKey<int> FreeHint{"FreeHint", 0};

}  // namespace keys
}  // namespace jam::meta
