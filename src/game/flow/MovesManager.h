#pragma once
#include <vector>

#include "game/flow/LevelType.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"

namespace jam::game::flow {

// The move budget of a moves-based level: counts the player's moves, shows what is left with
// warning colours, and offers the paid or rewarded extension. When the budget is spent, the
// out-of-moves failure is raised VerifyInvokeMovesFinishDelay seconds later if the moves are
// still spent and the level was not solved in between (a last move can still finish the board).
class MovesManager : public jam::Component {
public:
    // The first one created wins; a destroyed instance counts as absent.
    static inline jam::Ref<MovesManager> Instance;

    jam::Ref<jam::Object> MovesObject;
    jam::Ref<jam::Text> MovesText;
    int MaximumMovesAllowed = 0;
    int MovesRemaining = 0;
    bool movesfinished = false;
    // Latched when the out-of-moves failure has been raised; a continuation clears it.
    bool movesfinishinvoked = false;
    jam::CallbackList OnMovesFinished;
    jam::CallbackList OnExtraMovesGiven;
    int extraMovesToGive = 5;
    int extraMovesPrice = 1000;
    float VerifyInvokeMovesFinishDelay = 2.0f;
    // Warning display; its Image takes the colour of the threshold reached (counted in moves).
    jam::Ref<jam::Object> LessMovesRemainingObject;
    std::vector<int> LessMovesRemainingSecondsAsscending;
    std::vector<jam::Color> LessMovesRemainingObjectColor;

    void Init(LevelType levelType, int maximumAllowedMoves);
    void PlayerDidPerformedMove();
    void UpdateUI();
    void CheckLessMovesRemaining();
    void GiveMoreMovesWithCoinsAndContinueGameplayButtonPressed();
    void GiveMoreMovesWithVideoAdAndContinueGameplayButtonPressed();
    void DelayedVerifyInvokeMovesFinish();
    // Whether the out-of-moves failure is due now: moves spent, not yet raised since the last
    // continuation, and the level not solved.
    bool canInvokeMovesFinish() const;
    // A moves-based level's budget is spent and no continuation has added moves since.
    bool isOutOfMoves() const { return movesfinished && MovesRemaining <= 0; }
    // Raises the out-of-moves failure now when it is due.
    void TestInvokeMovesFinish();

    void Awake() override;

private:
    void GiveMoreMoves(int movesToGive);
};

}  // namespace jam::game::flow
