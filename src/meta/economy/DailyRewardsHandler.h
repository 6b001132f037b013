#pragma once
#include <string>

#include "meta/progress/PrefKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace jam::meta {

// Decides whether a daily reward is claimable and opens the dialogue: by itself once per run
// when one is (or always, if the settings say so), and from the main menu's button. The clock
// is "LastSavedTime", the moment of the last claim in UTC. Opening by itself, it waits for the
// start-up notices and any other prompt on screen, so one dialogue shows at a time.
class DailyRewardsHandler : public Component {
public:
    Template DailyRewardDialoguePrefab;
    Ref<Object> DailyRewardDialogueInstance;
    int NextDailyRewardToShowIndex = -1;
    float HoursToCheckBeforeNextReward = 24;

    // The handler of the scene; the dialogue runs its check through it.
    static inline Ref<DailyRewardsHandler> Instance;

    // The claimability check: writes "DailyRewardToShowNow" (the claimable day or -1); true
    // when the dialogue should open by itself.
    bool ForceRefreshDailyRewardScreen();
    void ShowDailyRewardScreen();
    void ShowDailyRewardScreenButtonPressed();

    static std::string LastSavedTimeKey() { return keys::LastSavedTime.name; }
    static std::string NextDailyRewardToShowIndexKey() {
        return keys::NextDailyRewardToShowIndex.name;
    }
    static std::string DailyRewardToShowNowKey() { return keys::DailyRewardToShowNow.name; }
    // Whole seconds since the last claim, repaired on the way: a claim time in the future
    // becomes now; -1 when nothing was claimed yet or the stored time cannot be read.
    static int64_t SecondsSinceLastClaim();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool opensByItself_ = false;
};

}  // namespace jam::meta
