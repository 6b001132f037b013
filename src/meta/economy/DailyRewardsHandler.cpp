/*
 * Keeps the stored claim state consistent and opens the dialogue that displays it. Start runs the
 * check once per run and, if the dialogue is due, leaves a flag that Update acts on when the
 * screen is free. The button path and the hook installed in the ad initializer repeat the check
 * and open at once. The dialogue calls the same check through Instance, so the stored keys are how
 * the result reaches it.
 */
#include "meta/economy/DailyRewardsHandler.h"

#include "ads/AdInitializer.h"
#include "ads/StartupDialogues.h"
#include "meta/economy/EconomyConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "ui/PromptView.h"

namespace jam::meta {

// The hook captures a Ref and tests it on each call, so it reports false instead of using a
// handler that is gone.
void DailyRewardsHandler::Awake() {
    RegisterReplacingInstance(Instance, this);
    Ref<DailyRewardsHandler> self(this);
    ads::AdInitializer::Shared().openDailyRewards = [self] {
        if (!self) return false;
        self->ShowDailyRewardScreenButtonPressed();
        return true;
    };
}

void DailyRewardsHandler::OnDestroy() {
    // Only clear the hook if it is still this handler's (a later scene's may have replaced it).
    if (Instance.get() == this || !Instance) ads::AdInitializer::Shared().openDailyRewards = {};
}

// With daily rewards switched off the whole object is destroyed, not just this component.
void DailyRewardsHandler::Start() {
    if (!EconomyConfig::Current().DailyRewards) {
        Object::Destroy(&object());
        return;
    }
    if (ads::AdInitializer::Shared().DailyRewardCheck) return;  // once per run
    opensByItself_ = ForceRefreshDailyRewardScreen();
    Update();  // at once when nothing else is due
}

void DailyRewardsHandler::Update() {
    if (!opensByItself_ || ui::PromptView::AnyOpen() || ads::StartupDialogueCheck::AnyDue()) return;
    // Cleared before opening, so the following frames do not open the dialogue again.
    opensByItself_ = false;
    Log::Info("Showing Daily Reward");
    ShowDailyRewardScreen();
}

int64_t DailyRewardsHandler::SecondsSinceLastClaim() {
    const std::string stored = keys::LastSavedTime.Get();
    if (stored.empty()) return -1;
    auto t = ParseUtcTime(stored);
    if (!t) {
        Log::Warning("Daily rewards: the last claim time '" + stored +
                     "' cannot be read; the next day is claimable");
        return -1;
    }
    const int64_t now = WallClock::Now();
    // A device clock set back would otherwise stretch the wait by the difference. Storing the
    // current time limits it to one full interval.
    if (*t > now) {
        Log::Warning("Daily rewards: the last claim time " + stored +
                     " lies in the future; the wait restarts now");
        keys::LastSavedTime.Set(FormatUtcTime(now));
        return 0;
    }
    return now - *t;
}

// Repairs the stored day, decides claimability and publishes the result. Being claimable and
// opening unasked are separate: the always-show setting can open the dialogue during a wait, and
// it then shows the countdown.
bool DailyRewardsHandler::ForceRefreshDailyRewardScreen() {
    const EconomyConfig& config = EconomyConfig::Current();
    HoursToCheckBeforeNextReward = config.HoursToCheckBeforeNextReward;
    const int days = static_cast<int>(config.DailyRewardDays.size());
    if (config.AlwaysShowDailyRewardOnStart) Log::Info("Show DailyReward Dialogue");

    int next = keys::NextDailyRewardToShowIndex.Get();
    if (days > 0 && (next < 0 || next >= days)) {
        Log::Warning("Daily rewards: stored day " + std::to_string(next) + " is not one of the " +
                     std::to_string(days) + " days; starting at day 1");
        next = 0;
        keys::NextDailyRewardToShowIndex.Set(0);
    }
    bool claimable = false, open = false;
    // With no claim on record the row starts at day 1, whatever index was stored.
    if (keys::LastSavedTime.Get().empty()) {
        Log::Info("Show DailyReward Dialogue 2");
        next = 0;
        keys::NextDailyRewardToShowIndex.Set(0);
        claimable = open = true;
    } else {
        const int64_t since = SecondsSinceLastClaim();
        // An unreadable time (-1) becomes a huge number of hours, so the day is claimable. The
        // comparison is strict: with a 24 hour wait, 86400 seconds is exactly 24 and still waits,
        // 86401 passes.
        const double hours = since < 0 ? 1e9 : static_cast<double>(since) / 3600.0;
        claimable = hours > HoursToCheckBeforeNextReward;
        open = config.AlwaysShowDailyRewardOnStart || claimable;
        if (claimable) Log::Info("Show DailyReward Dialogue 3");
    }
    // Comes last so that it overrides both the first-claim case and the always-show setting.
    if (days == 0) {
        claimable = false;  // nothing to give
        open = false;
    }
    keys::DailyRewardToShowNow.Set(claimable ? next : -1);
    ads::AdInitializer::Shared().DailyRewardCheck = true;
    NextDailyRewardToShowIndex = next;
    return open;
}

void DailyRewardsHandler::ShowDailyRewardScreen() {
    // The previous dialogue goes first, so repeated presses do not stack copies.
    if (auto* old = DailyRewardDialogueInstance.get()) Object::Destroy(old);
    if (!DailyRewardDialoguePrefab) {
        Log::Warning("Daily rewards: no dialogue template in this scene");
        return;
    }
    DailyRewardDialogueInstance =
        Resources::Instantiate(DailyRewardDialoguePrefab, object().parent());
}

void DailyRewardsHandler::ShowDailyRewardScreenButtonPressed() {
    // Drops a pending automatic opening, which would otherwise replace the dialogue opened here a
    // moment later.
    opensByItself_ = false;
    ForceRefreshDailyRewardScreen();
    ShowDailyRewardScreen();
}

}  // namespace jam::meta
