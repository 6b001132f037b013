#pragma once
#include "meta/progress/PrefKeys.h"
#include "platform/device/WallClock.h"

namespace jam::test {

// Today's daily reward counts as claimed, so the main menu opens without its dialogue (tests of
// other screens; a fresh data folder is otherwise the first start of a day).
inline void DailyRewardAlreadyClaimed() {
    meta::keys::LastSavedTime.Set(FormatUtcTime(WallClock::Now()));
}

}  // namespace jam::test
