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

}  // namespace keys
}  // namespace jam::meta
