#pragma once
#include "game/boosters/Booster.h"

namespace jam::game::boosters {

// The hammer: the first kind, in board order, with three goods resting in front loses those
// three to the vehicles, and a second later pays and books them like a full vehicle.
class HammerPowerManager : public Booster {
public:
    static inline jam::Ref<HammerPowerManager> Instance;

    jam::Ref<jam::Button>& FreeHammerPowerButton = freeButton;
    jam::Ref<jam::Button>& WatchVideoFreeHammerPowerButton = videoButton;
    jam::Ref<jam::Text>& FreeHammerPowerCount = freeCount;
    int& FreeHammerPowerAllowed = freeAllowance;
    int countOfSameObjectsToRemove = 3;
    float hammerObjectsRemoveDuration = 1.0f;
    // Shown over the goods while they leave (the strike); may be empty.
    jam::Ref<jam::Object> hammerStrike;

    HammerPowerManager();
    void Awake() override;

    bool Applies() const override;
    bool CanApply() const override;

    void FreeHammerPowerDidPressed() { FreeButtonPressed(); }
    void FreeHammerWatchVideoDidComplete();
    // The effect: false when no kind has enough goods in front (nothing is removed).
    bool RemoveAnySameThreeObjects();
    void OnAnySameNameObjectsRemoved();

protected:
    void OnFreePress() override;
    void OnVideoReward() override { FreeHammerWatchVideoDidComplete(); }
};

}  // namespace jam::game::boosters
