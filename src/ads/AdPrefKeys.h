#pragma once
#include "platform/prefs/PrefKey.h"

// The ad framework's own pref keys. Saved progress ("TotalLevels", "UnlockedLevelsCount", the
// balances) belongs to the game's progress commands, which the shell hands to the framework.
namespace jam::ads::keys {

inline constexpr PrefKey<int> RemoveAds{"RemoveAds", 0};          // 1: no network is asked for ads
inline constexpr PrefKey<int> UnlockAll{"UnlockAll", 0};          // 1: every item unlocked
inline constexpr PrefKey<int> PrivacyPolicy{"PrivacyPolicy", 0};  // 1: the notice was shown
inline constexpr PrefKey<int> UpdateDialogueSkip{"UpdateDialogueSkip", 0};  // starts skipped
// "InformationVersion" + the information version as text ("InformationVersion1.5"): 1 once
// the information dialogue of that version was shown.
inline constexpr const char* kInformationVersionPrefix = "InformationVersion";

}  // namespace jam::ads::keys
