#pragma once
#include <vector>

#include "game/boosters/Booster.h"

namespace jam::game::boosters {

// The re-create: the shelves are emptied layer by layer (every resting front good flies into
// the grid centre, a pass every half second) and the goods taken off are dealt again over the
// same stacks in a new order, so the level keeps exactly the goods its vehicles take. A board
// that gave up no good gets a new random fill instead.
class ReCreateAllObjectsPowerManager : public Booster {
public:
    static inline jam::Ref<ReCreateAllObjectsPowerManager> Instance;

    jam::Ref<jam::Button>& FreeReCreateAllObjectsPowerButton = freeButton;
    jam::Ref<jam::Button>& WatchVideoReCreateAllObjectsTimePowerButton = videoButton;
    jam::Ref<jam::Text>& FreeReCreateAllObjectsPowerCount = freeCount;
    int& FreeReCreateAllObjectsPowerAllowed = freeAllowance;
    float passInterval = 0.5f;

    ReCreateAllObjectsPowerManager();
    void Awake() override;

    bool Applies() const override;
    bool CanApply() const override;

    void FreeReCreateAllObjectsPowerDidPressed() { FreeButtonPressed(); }
    void ReCreateWatchVideoDidComplete();
    // Starts the passes (nothing while they already run).
    void ReCreateAllObjects() { RemoveAllCurrentObjects(); }
    // One pass: takes every resting front good off, or refills once the shelves are empty.
    void RemoveAllCurrentObjects();
    void OnAllObjectsRemoved();
    // The kinds taken off so far by the passes under way.
    const std::vector<int>& TakenObjects() const { return taken_; }

protected:
    void OnFreePress() override;
    void OnVideoReward() override { ReCreateWatchVideoDidComplete(); }

private:
    void Pass();
    bool ShelvesEmpty() const;
    std::vector<int> taken_;
    std::vector<int> depths_;
};

}  // namespace jam::game::boosters
