#pragma once
#include <optional>
#include <vector>

#include "game/boosters/Booster.h"
#include "game/goods/GoodsDeal.h"

namespace jam::game::boosters {

// The re-create: the shelves are emptied layer by layer (every resting front good flies into
// the grid centre, a pass every half second) and the goods taken off are dealt again over the
// same stacks in a new order, so the level keeps exactly the goods its vehicles take. A new
// deal is kept only once the goods solver has found a winning line from it; while the shelves
// empty, each pass tries one deal, and when none of the deals tried is known to be winnable the
// goods go back as they stood. A board that gave up no good gets a new random fill instead.
class ReCreateAllObjectsPowerManager : public Booster {
public:
    static inline jam::Ref<ReCreateAllObjectsPowerManager> Instance;

    jam::Ref<jam::Button>& FreeReCreateAllObjectsPowerButton = freeButton;
    jam::Ref<jam::Button>& WatchVideoReCreateAllObjectsTimePowerButton = videoButton;
    jam::Ref<jam::Text>& FreeReCreateAllObjectsPowerCount = freeCount;
    int& FreeReCreateAllObjectsPowerAllowed = freeAllowance;
    float passInterval = 0.5f;
    // How far a dealt good strays from the turn of the vehicle that takes it, in vehicles.
    float dealSpread = 1.0f;
    // Deals tried for one refill, and the boards the solver may generate for each: together
    // they bound the work of a refill (bench/GoodsSolve.cpp measures it).
    static constexpr int kDeals = 6;
    static constexpr int64_t kDealStates = 50'000;
    int deals = kDeals;
    int64_t dealStates = kDealStates;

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
    // Every good not held or on its way is taken off at once and the goods are dealt now.
    void FinishEffect() override;
    // The kinds taken off so far by the passes under way.
    const std::vector<int>& TakenObjects() const { return taken_; }

protected:
    std::string Unavailable() const override;
    void OnFreePress() override;
    void OnVideoReward() override { ReCreateWatchVideoDidComplete(); }

private:
    void Pass(bool first);
    bool ShelvesEmpty() const;
    // The deal onto the board as it now stands (or with every stack emptied): these goods over
    // these depths.
    goods::GoodsDeal DealNow(const std::vector<int>& depths, std::vector<int> goods,
                             bool emptied) const;
    // One more new order tried for planned_, while the deals last.
    void TryDeal();
    // Deals the goods: the deal found winnable, else as they stood at the press.
    void Deal(const goods::GoodsDeal& deal);
    std::vector<int> taken_;
    std::vector<int> depths_;
    std::vector<std::vector<int>> before_;  // the stacks at the press
    std::vector<bool> open_;                // containers showing no front over goods at the press
    goods::GoodsDeal planned_;              // the deal the passes are heading for
    std::optional<std::vector<std::vector<int>>> winnable_;
    int tries_ = 0;
    int serial_ = 0;  // the run of passes under way; an earlier run's timed pass does nothing
};

}  // namespace jam::game::boosters
