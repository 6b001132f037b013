#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam::game::flow {

// The simpler gameplay screen handler of level-selection games: pause, complete and fail
// screens, with its level bookkeeping on "SelectedLevel" and "UnlockedLevelsCount".
class GameplayScreensHandler : public jam::Component {
public:
    // Set when it starts; every new one replaces the last.
    static inline jam::Ref<GameplayScreensHandler> Instance;
    static constexpr float kPausedTimeScale = 0.01f;

    jam::Ref<jam::Object> PauseScreen;
    jam::Ref<jam::Object> GCScreen;
    jam::Ref<jam::Object> GFScreen;
    jam::Ref<jam::Object> RandomCardScreen;
    bool GiveCardOnLevelComplete = false;

    void PauseButtonPressed();
    void ResumeButtonPressed();
    static void LevelDidCompleted();
    void LevelDidCompletedNonStatic() { LevelDidCompleted(); }
    void GiftDidGivenNonStatic();
    static void ShowLevelCompleteScreen();
    static void LevelDidFailed();
    void LevelDidFailedNonStatic() { LevelDidFailed(); }
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextLevelButtonPressed();

    void Start() override;
};

}  // namespace jam::game::flow
