#include "game/flow/MovesManager.h"

#include "game/flow/GameManager.h"
#include "game/flow/ILevelHolder.h"
#include "meta/economy/Balances.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

using jam::meta::Balances;

namespace jam::game::flow {

namespace {
// Both Invoke calls use this one name, so a single CancelInvoke drops whichever check is pending.
const char* const kVerifyCall = "VerifyInvokeMovesFinish";
constexpr float kSettleRecheckSeconds = 0.25f;

// Whether the holder of the level in play answers yes.
template <class Ask>
bool InPlayHolder(Ask ask) {
    auto* h = ILevelHolder::InPlay();
    return h && ask(*h);
}
}  // namespace

void MovesManager::Awake() {
    if (!jam::RegisterFirstInstance(Instance, this))
        jam::Log::Warning("MovesManager: a second move counter in the scene is ignored");
    // The GameManager is looked up when the event fires, so it may be created later than this
    // object or be absent.
    OnMovesFinished += [] {
        if (auto* gm = Managers::GameManager::Instance.get()) gm->OnMovesFinished();
    };
}

void MovesManager::Init(LevelType levelType, int maximumAllowedMoves) {
    if (levelType == LevelType::MovesBased) {
        movesfinished = false;
        movesfinishinvoked = false;
        if (auto* o = MovesObject.get()) o->SetActive(true);
        if (auto* o = LessMovesRemainingObject.get()) o->SetActive(false);
        MaximumMovesAllowed = MovesRemaining = maximumAllowedMoves;
        UpdateUI();
    } else {
        if (auto* o = MovesObject.get()) o->SetActive(false);
        gameObject().SetActive(false);
    }
}

void MovesManager::PlayerDidPerformedMove() {
    // Moves reported after the budget is spent are ignored, so the count stops at 0 and the check
    // is not scheduled again.
    if (MovesRemaining <= 0 || movesfinished) return;
    --MovesRemaining;
    UpdateUI();
    if (MovesRemaining <= 0) {
        movesfinished = true;
        CancelInvoke(kVerifyCall);
        Invoke(kVerifyCall, VerifyInvokeMovesFinishDelay, [this] { TestInvokeMovesFinish(); });
    }
}

void MovesManager::UpdateUI() {
    if (auto* t = MovesText.get()) t->text = std::to_string(MovesRemaining);
    CheckLessMovesRemaining();
}

void MovesManager::CheckLessMovesRemaining() {
    int index = -1;
    // The list must ascend, because the first match is taken as the tightest: with 3, 5, 10 and 4
    // moves left the index is 1.
    for (size_t i = 0; i < LessMovesRemainingSecondsAsscending.size(); ++i) {
        if (MovesRemaining <= LessMovesRemainingSecondsAsscending[i]) {
            index = static_cast<int>(i);
            break;
        }
    }
    auto* o = LessMovesRemainingObject.get();
    if (!o) return;
    // A threshold without a colour shows no warning rather than a colour from past the list.
    if (index < 0 || index >= static_cast<int>(LessMovesRemainingObjectColor.size())) {
        o->SetActive(false);
        return;
    }
    o->SetActive(true);
    if (auto* img = o->GetComponent<jam::Image>())
        img->color = LessMovesRemainingObjectColor[index];
}

void MovesManager::GiveMoreMovesWithCoinsAndContinueGameplayButtonPressed() {
    if (!Balances::SpendCoins(extraMovesPrice, "extra moves")) return;
    GiveMoreMoves(extraMovesToGive);
}

void MovesManager::GiveMoreMovesWithVideoAdAndContinueGameplayButtonPressed() {
    jam::Log::Info("Give More Moves Please");
    GiveMoreMoves(extraMovesToGive);
}

void MovesManager::GiveMoreMoves(int movesToGive) {
    movesfinished = false;
    movesfinishinvoked = false;
    // A check still waiting from the spent budget must not outlive the continuation.
    CancelInvoke(kVerifyCall);
    MovesRemaining += movesToGive;
    UpdateUI();
    OnExtraMovesGiven.Invoke();
}

void MovesManager::DelayedVerifyInvokeMovesFinish() {
    movesfinishinvoked = false;
}

bool MovesManager::canInvokeMovesFinish() const {
    if (!movesfinished || MovesRemaining > 0 || movesfinishinvoked) return false;
    auto* gm = Managers::GameManager::Instance.get();
    if (gm && gm->isLevelSolved()) return false;
    // A board on its own (no level flow) still knows when it is solved.
    return !InPlayHolder([](const ILevelHolder& h) { return h.isLevelCompleted(); });
}

void MovesManager::TestInvokeMovesFinish() {
    if (!canInvokeMovesFinish()) return;
    // A last move may still be finishing the board (a passenger on the way to the last seat):
    // look again shortly rather than fail a level that is about to be won.
    if (InPlayHolder([](const ILevelHolder& h) { return h.isBoardSettling(); })) {
        Invoke(kVerifyCall, kSettleRecheckSeconds, [this] { TestInvokeMovesFinish(); });
        return;
    }
    movesfinishinvoked = true;
    OnMovesFinished.Invoke();
}

}  // namespace jam::game::flow
