#pragma once
#include <functional>
#include <string>

#include "game/flow/LevelType.h"
#include "platform/core/Engine.h"

namespace jam::game::board {

// The boards' road to the level flow: moves, full waiting areas, the win, the progress bar, the
// limits and the screen ratios go to the gameplay scene's GameManager, EventManager, countdown
// and move budget. A handler set here takes the call instead (tests, the level checker); with
// neither, the call only counts, so a board also runs on its own.
class LevelFlowLink : public jam::EngineService {
public:
    std::function<void()> moveDidPerformed;
    std::function<void()> waitingSlotsFinished;
    std::function<void()> extraWaitingSlotsFinished;
    std::function<void()> gameWin;
    std::function<void(int placed, int total)> levelProgress;
    std::function<void(jam::game::flow::LevelType, float minutes)> timeInit;
    std::function<void(jam::game::flow::LevelType, int moves)> movesInit;
    std::function<void()> playerDidPerformedMove;
    std::function<bool()> movesSpent;

    float referenceResolutionWidth = 1080;
    float referenceResolutionHeight = 1920;
    float referenceOrthographicCameraSize = 250;
    bool scaleOrthographicCameraSizeWithScreenWidth = false;
    // The reward a queue or grid holder hands to the win flow.
    int levelCompleteReward = 0;

    // Counted whatever the handlers are, for tools and tests that watch a level.
    int moves = 0;
    int wins = 0;
    int waitingFails = 0;
    int extraWaitingFails = 0;
    int releases = 0;

    void MoveDidPerformed();
    void OnWaitingSlotsFinished();
    void OnExtraWaitingSlotsFinished();
    void InvokeOnGameWin();
    void UpdateLevelProgress(int placed, int total);
    void InitLimits(jam::game::flow::LevelType type, float minutes, int maxMoves, bool withMoves);
    void PlayerDidPerformedMove();
    // The move budget of a moves-based level is spent: the board takes no new press until a
    // continuation adds moves.
    bool MovesSpent() const;
    float ReferenceOrthographicCameraSize() const;
    bool ScaleCameraWithScreenWidth() const;
    void SetLevelCompleteReward(int reward);

    // Screen height ÷ the reference height.
    float GetHeightRatio() const;
    // Reference aspect ÷ screen aspect: above 1 on screens taller than 9:16.
    float GetScreenToReferenceAspectRatio() const;
};

inline LevelFlowLink& GetLevelFlow() {
    return jam::Engine::Current().Service<LevelFlowLink>();
}

}  // namespace jam::game::board
