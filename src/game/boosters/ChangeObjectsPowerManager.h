#pragma once
#include <vector>

#include "game/boosters/Booster.h"
#include "game/solver/Search.h"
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
    int TargetObjectID() const;

protected:
    void OnFreePress() override;
    void OnVideoReward() override { ChangeObjectsWatchVideoDidComplete(); }

private:
    static constexpr int kDraws = 3;
    // A search for a winning line gives up after this many boards: the press stays quick on
    // the largest boards, where a change that leaves no line would search longest.
    static constexpr search::BeamLimits kPlanLimits{16, 20000};
    void ShowStick();
    // The strike under way was a free press: its use is spent when a good changes.
    bool freeStrike_ = false;
    // The board with the first count chosen swaps made still has a winning line.
    bool KeepsAWin(size_t count) const;
    // Goods of the target kind standing behind a front, in board order or shuffled.
    std::vector<game::goods::DragObject*> PartnersBehind(bool shuffled) const;
};

}  // namespace jam::game::boosters
