#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::flow {

// What the level flow needs of the level holder in a level template. Every board kind's holder
// derives from this and may keep its own static Instance as well; the flow never looks inside
// a board and never asks which kind it is.
//
// A holder:
// - calls RegisterHolder() when it is created (Awake), so the flow finds the level in play;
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

    // True once the board is solved. Holders whose board cannot tell answer false.
    virtual bool isLevelCompleted() const { return false; }
    // True while the board may still solve itself without another move (passengers on their
    // way to seats); the out-of-moves failure waits until it is false.
    virtual bool isBoardSettling() const { return false; }
    // Bound to the help screen's close button: hides this level's help screen.
    virtual void HelpDidCompleted();

    // The holder of the level in play (a level template holds one); none when no level is
    // open or its holder was destroyed.
    static ILevelHolder* InPlay();

protected:
    // The first holder wins while it exists; returns false for a later one.
    bool RegisterHolder();
};

}  // namespace jam::game::flow
