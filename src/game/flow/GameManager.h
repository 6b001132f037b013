#pragma once
#include <cstdint>
#include <string>

#include "game/flow/EventManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "ui/UIViewAnimationEvents.h"

namespace jam::game::flow {

namespace Managers {

// The level flow of the gameplay scene: opens the saved level from its template, decides
// whether its help screen is due, starts play, takes the win and the four failures with their
// screens, advances the saved level and carries the player on through the black cover.
class GameManager : public jam::Component {
public:
    // The first one created wins; a later one replaces it only once it no longer exists.
    static inline jam::Ref<GameManager> Instance;
    // The level the player picked in the level selection, for the next opening of a level: a
    // completed one to play again, or the one reached. -1 opens the level reached. A level
    // played again keeps its pick through Retry and moves it on with Next; winning it never
    // moves the saved level. Each run of the game (each engine) starts with -1.
    static int& LevelPicked();

    jam::Ref<jam::Object> confetti;
    jam::Ref<jam::Object> GamePauseScreen;
    jam::Ref<jam::Object> GameCompleteScreen;  // carries a GameCompleteDisplay
    jam::Ref<jam::Object> GameFailScreenOutOfMoves;
    jam::Ref<jam::Object> GameFailScreenOutOfTime;
    jam::Ref<jam::Object> GameFailScreenOutOfWaitingSlot;
    jam::Ref<jam::Object> GameFailScreenOutOfExtraWaitingSlots;
    jam::Ref<jam::Object> level;  // the level template instantiated for this visit

    // False: currentLevel as set in the scene is first written to the saved level.
    bool loadSavedLevel = true;
    int currentLevel = 0;
    int TotalLevels = 50;  // cap stored when none is stored yet
    int LevelCompleteReward = 0;
    jam::Ref<jam::Text> levelText;
    jam::Ref<ui::UIViewAnimationEvents> BlackOut;  // Show fades to black, Hide fades it away
    float VehicleOutDelay = 1.0f;
    float ShowLevelCompleteScreenDelay = 0.5f;
    float StartHelpDialogueDelay = 3.0f;
    jam::Ref<jam::Object> GameplayUI;
    bool isGameStarted = false;
    bool startTimerOnGameStart = true;
    bool startTimerOnFirstMove = true;
    bool timerDidStartedOnFirstMove = false;
    float referenceResolutionWidth = 1080;
    float referenceResolutionHeight = 1920;
    float referenceOrthographicCameraSize = 250;
    bool scaleOrthographicCameraSizeWithScreenWidth = false;
    // The R key reloads the scene at once: a development shortcut, on in debug builds.
#ifdef NDEBUG
    bool developmentReloadKey = false;
#else
    bool developmentReloadKey = true;
#endif

    void MoveDidPerformed();
    void LevelDidCompleted();
    void OnTimeOut();
    void OnMovesFinished();
    void OnWaitingSlotsFinished();
    void OnExtraWaitingSlotsFinished();
    void ShowGameFailScreenAdd();
    void ShowPauseScreenAd() {}
    void VehicleOut();
    void StartGameplay();
    void ResumeGameplay();
    void IncreaseCoins(int coins);
    void SkipLevelOnVideoDidWatched();
    void NextLevelButtonPressed();
    void RestartButtonPressed();
    void HomeButtonPressed();
    void RestartScene();
    void BackToMainMenu();

    int GetSavedLevelNumber();
    int GetTotalSavedLevels();
    // The level index this visit plays: the one opened, or the one it is about to open. With
    // every level done ("CurrentLevel" at the level count) that is the last level, played
    // again.
    int PlayingLevel();
    void IncreaseSavedLevel();
    bool isAnyScreenActive() const;
    bool isAnyFailScreenActive() const;
    // True once the board is solved: the win flow has passed its check, or the goods-sort or
    // queue holder says its board is done. Fails are dropped from then on.
    bool isLevelSolved() const;

    float GetWidthRatio() const;
    float GetHeightRatio() const;
    float GetScreenAspectRatio() const;
    float GetReferenceResolutionAspectRatio() const;
    float GetScreenToReferenceAspectRatio() const;

    int GetCurrentLevelHelpScreenIndex() const;
    std::string GetLevelHelpSaveKey() const;
    bool CanShowSelectedLevelHelpDialogue() const;
    void ShowSelectedLevelHelpDialogue();
    void ShowLevelCompleteScreen();

    // The template number for a level index: the index itself below 25, then a random pick
    // from the range the index falls in.
    static int ChooseTemplateNumber(int levelIndex);
    // The templates a level index draws from, first to last (both included): the index itself
    // below 25, then a uniform draw from the range that holds it.
    struct TemplateDraw {
        int first = 0, last = 0;
    };
    static TemplateDraw TemplatesDrawnFor(int levelIndex);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OpenLevel();
    // The level to open now and whether it is one completed before.
    int LevelToOpen(bool& replaying);
    void SetDataOnComplete();
    void Confetti();
    void DriveVehicleOut();
    void ShowLevelCompleteScreenOnceTheVehicleHasLeft();
    void FailTail();
    // Shows a fail screen unless the level is solved or a fail screen is already up.
    bool CanShowFailScreen() const;
    void ShowFailScreen(jam::Object* screen);
    static bool IsActive(const jam::Ref<jam::Object>& o);
    static int LevelNumberForReports();

    static constexpr float kVehicleRecheck = 0.1f, kMaxVehicleWait = 5;
    float vehicleWait_ = 0;  // seconds the completion screen has waited for the vehicle
    EventManager::HandlerId winHandler_ = 0;
    bool levelWon_ = false;
    bool winHeldBack_ = false;  // a win arrived while a fail screen was up
    bool skipped_ = false;
    bool replaying_ = false;  // a completed level played again
    bool opened_ = false;
    // GetSavedLevelNumber's last answer, while the store has not changed since.
    const jam::PrefStore* savedLevelStore_ = nullptr;
    uint64_t savedLevelChanges_ = 0;
    int savedLevel_ = 0;
};

}  // namespace Managers

}  // namespace jam::game::flow
