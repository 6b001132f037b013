#pragma once
#include <string>
#include <vector>

#include "meta/economy/DailyReward.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace jam {
class Object;
class Text;
}  // namespace jam

namespace jam::meta {

// The daily reward dialogue: the row of days (past ones grey, today's lit, future ones plain),
// the claim button while a day is claimable and a countdown to the next one otherwise.
class DailyRewardDialogueHandler : public Component {
public:
    std::vector<DailyReward> Rewards;  // the days, in order (the gameplay settings' when empty)
    int CurrentDailyRewardToShowIndex = -100;
    float SecondsSinceLastLaunch = 0;
    float SecondsElapsed = 0;
    float HoursToCheckBeforeNextReward = 24;
    Ref<Text> TimeDisplay;
    Ref<Object> Claim;
    Ref<Object> NoClaim;
    Ref<Object> ClaimObjectGlow;
    Template RewardCellPrefab;
    Ref<Object> RewardCellsParent;
    bool AutoDisplayRewards = false;
    // The row's layout: cell width and the gap between cells, in canvas units.
    float CellWidth = 200;
    float CellSpacing = 20;
    // The message of the last claim ("Congratulations You Have Recieved ...").
    std::string LastMessage;

    void RefreshClaim();
    // Pays today's day once: a second tap, or a day that cannot pay, records nothing.
    void ClaimDailyReward();
    void CloseButtonPressed();
    // "HH:MM:SS" of a wait, hours counted in full ("47:59:59" for 48 hours less a second).
    static std::string CountdownText(double seconds);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void ScrollToDay(int firstUnclaimed);
    bool built_ = false;
};

}  // namespace jam::meta
