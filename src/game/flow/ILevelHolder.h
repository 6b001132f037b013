#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::flow {

// The board kinds a level template can hold, one level holder each.
enum class LevelHolderKind { GoodsSort = 0, Queue = 1, Grid = 2, SplineCar = 3 };

// What the level flow needs of the level holder in a level template. The four board holders
// (goods sort, queue, grid, spline cars) derive from this and keep their own static Instance as
// well; the flow never looks inside a board.
//
// A holder:
// - calls RegisterHolder() when it is created (Awake), so the flow finds it by kind;
// - sets helpScreenIndex (an index outside the help screens means "no help");
// - overrides isLevelCompleted() when its board can tell (goods sort and queue do), so a fail
//   that arrives after the board is solved is dropped;
// - starts the limits in its Start: TimeManager::Init and, for goods sort and grid,
//   MovesManager::Init, and counts moves through MovesManager::PlayerDidPerformedMove;
// - raises EventManager::InvokeOnGameWin() at most once per level;
// - binds its help screen's close button to HelpDidCompleted().
class ILevelHolder : public jam::Component {
public:
    int helpScreenIndex = 0;

    virtual LevelHolderKind holderKind() const = 0;
    // True once the board is solved. Holders whose board cannot tell answer false.
    virtual bool isLevelCompleted() const { return false; }
    // True while the board may still solve itself without another move (passengers on their
    // way to seats); the out-of-moves failure waits until it is false.
    virtual bool isBoardSettling() const { return false; }
    // Bound to the help screen's close button: hides this level's help screen.
    virtual void HelpDidCompleted();

    // The registered holder of that kind; none when no such holder exists or it was destroyed.
    static ILevelHolder* Find(LevelHolderKind kind);

protected:
    // The first holder of a kind wins while it exists; returns false for a later one.
    bool RegisterHolder();

private:
    static jam::Ref<ILevelHolder>& Slot(LevelHolderKind kind);
};

}  // namespace jam::game::flow
