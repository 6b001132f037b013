#pragma once
#include <vector>

#include "game/boosters/Booster.h"

namespace jam::game::goods {
class DragObject;
}  // namespace jam::game::goods

namespace jam::game::boosters {

// The hammer: three goods of one kind resting in front leave for the vehicles, and a second
// later it pays and books them like a full vehicle. It prefers the kind the vehicle at the pick
// point asks for, then the kinds of the vehicles after it, then the others in board order, and
// never takes goods that could be neither seated nor parked without filling the waiting area: a
// paid booster never loses the level.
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
    // The effect: false when no kind can be taken (nothing is removed).
    bool RemoveAnySameThreeObjects();
    // The goods the hammer would take now; empty when no kind qualifies.
    std::vector<game::goods::DragObject*> ChooseGoods() const;
    void OnAnySameNameObjectsRemoved();
    // Pays and books every strike still waiting for its second.
    void FinishEffect() override;

protected:
    std::string Unavailable() const override;
    void OnFreePress() override;
    void OnVideoReward() override { FreeHammerWatchVideoDidComplete(); }

private:
    // Strikes whose payout is still to come, by number.
    std::vector<int> pending_;
    int strikes_ = 0;
};

}  // namespace jam::game::boosters
