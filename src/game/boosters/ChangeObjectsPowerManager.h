#pragma once
#include <vector>

#include "game/boosters/Booster.h"
#include "game/boosters/ReCreateAllObjectsPowerManager.h"
#include "platform/core/Resources.h"

namespace jam::game::goods {
class DragObject;
}  // namespace jam::game::goods

namespace jam::game::boosters {

// The magic stick: up to countOfObjectsToChange goods resting in front, of other kinds, turn
// into the target kind after the strike. Each one swaps kinds with a good of the target kind
// waiting behind a front elsewhere on the shelves, so the level keeps the goods its vehicles
// take (as many goods change as there are such partners), and the goods are drawn so that the
// goods solver still finds a win.
class ChangeObjectsPowerManager : public Booster {
public:
    static inline jam::Ref<ChangeObjectsPowerManager> Instance;

    jam::Ref<jam::Button>& FreeChangeObjectsPowerButton = freeButton;
    jam::Ref<jam::Button>& WatchVideoChangeObjectsTimePowerButton = videoButton;
    jam::Ref<jam::Text>& FreeChangeObjectsPowerCount = freeCount;
    int& FreeChangeObjectsPowerAllowed = freeAllowance;
    int countOfObjectsToChange = 9;
    // Index into the board's good templates of the kind the goods become (the first kind when
    // the board has only one).
    int objectToReplacePrefabIndex = 1;
    // The exact search for a winning line gives up after this many boards, as the
    // re-create's does for each deal, and all the searches of one press or change after
    // kStickStates: the press stays quick on the largest boards (bench/GoodsSolve.cpp).
    static constexpr int64_t kProofStates = ReCreateAllObjectsPowerManager::kDealStates;
    static constexpr int64_t kStickStates = 4 * kProofStates;
    float strikeDuration = 5;
    float stickAppearDuration = 0.3f;
    // The stick, shown from the press to the change; may be empty.
    jam::Ref<jam::Object> magicStick;
    // The spark put on each chosen good for the strike, destroyed after strikeDuration.
    jam::Template magicBeam;
    jam::Ref<jam::Object> beamStartObject;
    // The chosen front goods and, pair by pair, the goods of the target kind they swap with.
    std::vector<jam::Ref<game::goods::DragObject>> objectsToChange;
    std::vector<jam::Ref<game::goods::DragObject>> partners;

    ChangeObjectsPowerManager();
    void Awake() override;

    bool Applies() const override;
    // A front good of another kind and a good of the target kind behind a front.
    bool CanApply() const override;

    void FreeChangeObjectsPowerDidPressed() { FreeButtonPressed(); }
    void ChangeObjectsWatchVideoDidComplete();
    // Strikes the chosen goods (choosing them first if none are).
    void StrikeAndChangeObjects();
    // Chooses the goods and their partners so that the board keeps a winning line (when it has
    // one); false when nothing can change.
    bool ChooseObjects();
    void StrikeBeamToObjects();
    // The change: only goods still resting in front, with their partner still behind, swap.
    void ObjectStrikeDidCompleted();
    // The change is made at once, the stick and its beams go.
    void FinishEffect() override;
    int TargetObjectID() const;

protected:
    std::string Unavailable() const override;
    bool ReadyForVideo() override;
    void OnFreePress() override;
    void OnVideoReward() override { ChangeObjectsWatchVideoDidComplete(); }

private:
    void ShowStick();
    // The strike under way was a free press: its use is spent when a good changes.
    bool freeStrike_ = false;
    // Number of the strike under way: a timed call of an earlier, finished one does nothing.
    int strike_ = 0;
    std::vector<jam::Ref<jam::Object>> beams_;
    // The board with the first count chosen swaps made has a winning line known; the search
    // spends from budget (none left: false).
    bool KeepsAWin(size_t count, int64_t& budget) const;
    // Goods of the target kind standing behind a front, in board order or shuffled.
    std::vector<game::goods::DragObject*> PartnersBehind(bool shuffled) const;
};

}  // namespace jam::game::boosters
