/*
 * Runs the daily reward dialogue on top of three stored values: the day to show now, the next day
 * in line and the time of the last claim. Enabling it builds the cells once and then refreshes. A
 * refresh has the scene's handler recompute the stored values, reads them back and repaints the
 * row. A claim writes the time and the next day, pays, and refreshes again, while the per-frame
 * countdown triggers a refresh when the wait runs out.
 */
#include "meta/economy/DailyRewardDialogueHandler.h"

#include <cmath>

#include "meta/economy/DailyRewardsHandler.h"
#include "meta/economy/EconomyConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace jam::meta {

// Runs on every enable, but built_ keeps the cells from being instantiated twice; later enables
// only refresh the claim state. Days already present in Rewards take precedence over the
// configured ones.
void DailyRewardDialogueHandler::OnEnable() {
    EconomyConfig& config = EconomyConfig::Current();
    if (Rewards.empty()) Rewards = config.DailyRewardDays;
    if (AutoDisplayRewards && !built_) {
        built_ = true;
        for (size_t i = 0; i < Rewards.size(); ++i) {
            DailyReward& day = Rewards[i];
            const ProductInfo* info = day.Reward == RewardType::Product
                                          ? config.FindProduct(day.ProductIdToGive)
                                          : nullptr;
            // A missing product is only logged here. The cell is still built with a null info, and
            // ClaimDailyReward refuses the day later through CanPay.
            if (day.Reward == RewardType::Product && !info)
                Log::Error("Daily reward day " + std::to_string(i + 1) + ": product " +
                           std::to_string(day.ProductIdToGive) + " is not in the product list");
            day.Init(info, static_cast<int>(i), RewardCellsParent.get(), RewardCellPrefab);
            if (auto* ui = day.UI.get())
                if (auto* rt = ui->GetComponent<RectTransform>())
                    rt->anchoredPosition = {
                        // x is the cell's centre: with width 200 and spacing 20, days 1, 2 and 3
                        // sit at 100, 320 and 540. The template's y is kept.
                        static_cast<float>(i) * (CellWidth + CellSpacing) + CellWidth / 2,
                        rt->anchoredPosition.y};
        }
    }
    RefreshClaim();
}

// The handler's check has to come first, because it rewrites the two keys read below. Without a
// handler the keys are used as they were last stored.
void DailyRewardDialogueHandler::RefreshClaim() {
    Log::Info("Refreshing Claim");
    if (auto* h = DailyRewardsHandler::Instance.get())
        h->ForceRefreshDailyRewardScreen();
    else
        Log::Warning("Daily rewards: no handler in this scene; the claim state is the stored one");
    HoursToCheckBeforeNextReward = EconomyConfig::Current().HoursToCheckBeforeNextReward;
    const int next = keys::NextDailyRewardToShowIndex.Get();
    CurrentDailyRewardToShowIndex = keys::DailyRewardToShowNow.Get();
    // The stored day may lie past the end of this dialogue's own list, which can differ from the
    // configured one; it then counts as nothing to claim.
    if (CurrentDailyRewardToShowIndex >= static_cast<int>(Rewards.size()))
        CurrentDailyRewardToShowIndex = -1;
    if (CurrentDailyRewardToShowIndex != -1)
        Log::Info("Show Daily Reward On Day" + std::to_string(CurrentDailyRewardToShowIndex));

    if (auto* g = ClaimObjectGlow.get()) g->SetActive(false);
    int lastClaimed = -1;
    for (int i = 0; i < static_cast<int>(Rewards.size()); ++i) {
        DailyRewardUI* ui = Rewards[static_cast<size_t>(i)].UI.get();
        if (!ui) continue;
        if (auto* t = ui->Heading.get()) t->text = "Day " + std::to_string(i + 1);
        // Days before the next one in line are the claimed ones. After the last day is claimed the
        // next index is 0, so the whole row returns to its unclaimed look.
        if (i < next) {
            ui->MarkAsAlreadyClaimed();
            if (auto* c = ui->Claimed.get()) c->SetActive(true);
            lastClaimed = i;
        } else {
            ui->MarkAsToClaimInFuture();
            if (auto* c = ui->Claimed.get()) c->SetActive(false);
        }
        // Has to follow the branch above, which has just given today's cell the plain future look.
        if (i == CurrentDailyRewardToShowIndex) ui->MarkAsClaim(ClaimObjectGlow.get());
    }
    const bool claimable = CurrentDailyRewardToShowIndex != -1;
    if (!claimable) {
        // Restarts the countdown from the stored claim time, dropping whatever LateUpdate has
        // added up. The -1 for no usable time becomes 0, a full wait.
        const int64_t since = DailyRewardsHandler::SecondsSinceLastClaim();
        SecondsSinceLastLaunch = SecondsElapsed = static_cast<float>(std::max<int64_t>(since, 0));
    }
    if (auto* o = NoClaim.get()) o->SetActive(!claimable);
    if (auto* o = Claim.get()) o->SetActive(claimable);
    ScrollToDay(lastClaimed + 1);
}

// Moves the row so that the first unclaimed day sits mid-viewport. With a step of 220, index 2 and
// a viewport 1000 wide, x is -440 - 110 + 500 = -50, which brings the point 550 along the row to
// 500.
void DailyRewardDialogueHandler::ScrollToDay(int firstUnclaimed) {
    Object* row = RewardCellsParent.get();
    auto* rt = row ? row->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    Object* viewport = row->parent();
    auto* vrt = viewport ? viewport->GetComponent<RectTransform>() : nullptr;
    const float v = vrt ? vrt->sizeDelta.x : 0;
    const float step = CellSpacing + CellWidth;
    rt->anchoredPosition.x = static_cast<float>(firstUnclaimed) * -step - step * 0.5f + v * 0.5f;
}

// The claim time must be stored before the closing RefreshClaim, since the handler derives
// claimability from it and would otherwise offer a day again.
void DailyRewardDialogueHandler::ClaimDailyReward() {
    const int today = CurrentDailyRewardToShowIndex;
    if (today < 0 || today >= static_cast<int>(Rewards.size())) return;
    DailyReward& day = Rewards[static_cast<size_t>(today)];
    if (!day.CanPay()) {
        Log::Error("Daily reward day " + std::to_string(today + 1) + ": product " +
                   std::to_string(day.ProductIdToGive) +
                   " is not in the product list; the claim is refused");
        return;
    }
    // Recorded before paying, so a second tap in the same frame finds nothing to claim.
    CurrentDailyRewardToShowIndex = -1;
    keys::LastSavedTime.Set(FormatUtcTime(WallClock::Now()));
    const int days = static_cast<int>(Rewards.size());
    // Wraps after the last day: with 7 days, claiming index 6 stores 0 and claiming index 2 stores
    // 3.
    keys::NextDailyRewardToShowIndex.Set(today + 1 >= days ? 0 : today + 1);
    LastMessage = day.GiveReward();
    Time::SetTimeScale(1);
    RefreshClaim();
}

void DailyRewardDialogueHandler::CloseButtonPressed() {
    Time::SetTimeScale(1);
    Object::Destroy(&object());
}

// Negative waits show as zero and fractions are dropped: 3661.9 becomes 3661, shown as "01:01:01".
std::string DailyRewardDialogueHandler::CountdownText(double seconds) {
    const auto s = static_cast<int64_t>(std::max(0.0, std::floor(seconds)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

void DailyRewardDialogueHandler::LateUpdate() {
    if (CurrentDailyRewardToShowIndex != -1) return;
    // Real time: the dialogue may sit over a paused game.
    SecondsElapsed += Time::unscaledDeltaTime();
    const double remaining = HoursToCheckBeforeNextReward * 3600.0 - SecondsElapsed;
    if (remaining <= 0) {
        // Offers the next day directly, which is what RefreshClaim reads when the scene has no
        // handler. With one, its own check overwrites this value.
        keys::DailyRewardToShowNow.Set(keys::NextDailyRewardToShowIndex.Get());
        RefreshClaim();
        // The clock counts whole seconds: while it still reads exactly the wait, look again
        // in a second rather than every frame.
        if (CurrentDailyRewardToShowIndex == -1 &&
            HoursToCheckBeforeNextReward * 3600.0 - SecondsElapsed <= 0)
            SecondsElapsed -= 1;
        return;
    }
    if (auto* t = TimeDisplay.get()) t->text = CountdownText(remaining);
}

}  // namespace jam::meta
