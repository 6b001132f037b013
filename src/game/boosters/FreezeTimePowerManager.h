#pragma once
#include <vector>

#include "game/boosters/Booster.h"

namespace jam::game::boosters {

// The freeze: the countdown of a time-based level stops for freezeTimeInSeconds, with the frost
// shown over it until the countdown says the freeze has finished.
class FreezeTimePowerManager : public Booster {
public:
    static inline jam::Ref<FreezeTimePowerManager> Instance;

    jam::Ref<jam::Button>& FreeFreezeTimePowerButton = freeButton;
    jam::Ref<jam::Button>& WatchVideoFreeFreezeTimePowerButton = videoButton;
    jam::Ref<jam::Text>& FreeFreezeTimePowerCount = freeCount;
    int& FreeFreezeTimePowerAllowed = freeAllowance;
    float freezeTimeInSeconds = 10;
    std::vector<jam::Ref<jam::Object>> FreezeEffects;
    // Shows how long the freeze still holds the countdown ("FROZEN 7s"); may be empty.
    jam::Ref<jam::Text> FreezeTimeLeft;

    FreezeTimePowerManager();
    void Awake() override;
    void Update() override;

    // A time-based level.
    bool Applies() const override;
    // Its countdown is running down: started by a first move, not frozen, not expired.
    bool CanApply() const override;

    void FreeFreezeTimePowerDidPressed() { FreeButtonPressed(); }
    void FreezeTimeWatchVideoDidComplete();
    void FreezeTime();
    // Bound to the countdown's OnFreezeFinished: the frost goes.
    void FreezeDidFinished();

protected:
    std::string Unavailable() const override;
    void OnFreePress() override;
    void OnVideoReward() override { FreezeTimeWatchVideoDidComplete(); }
};

}  // namespace jam::game::boosters
