#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Object;
class ScrollRect;
class Text;
}  // namespace jam
namespace jam::ui {
class UIViewAnimationEvents;
}  // namespace jam::ui

namespace jam::shell {

enum class ButtonsLayout { Vertical = 0, Horizontal = 1 };

// A level button of the button grid: interactive, or locked with its lock shown.
class LevelSelectionButton : public Component {
public:
    Ref<Object> Lock;
    void LockButton();
    void UnlockButton();
};

// One level's badge in a list or window: locked, completed or current, with its number.
class LevelSelectionDisplay : public Component {
public:
    enum class State { None, Locked, Completed, Current };

    Ref<Object> LockDisplay, CompletedDisplay, CurrentLevelDisplay;
    Ref<Text> levelNoDisplayLocked, levelNoDisplayCompleted, levelNoDisplayCurrent;

    void SetLevelNo(int l);
    // Each shows exactly one of the three looks; a button on the badge works unless locked.
    void Locked();
    void Completed();
    void CurrentLevel();
    State state() const { return state_; }
    int levelNo() const { return levelNo_; }

private:
    void ShowOnly(State s);
    State state_ = State::None;
    int levelNo_ = 0;
};

// The button grid: one of several button styles, levels open up to "UnlockedLevelsCount"; the
// chosen level goes to "SelectedLevel".
class SelectionSceneButtons : public Component {
public:
    std::vector<Ref<Object>> LevelButtonStyleParents;
    int SelectedLevelButtonStyle = 0;
    Ref<Object> LevelButtonsParent;
    std::vector<Ref<Object>> LevelButtons;
    int TotalLevels = 10;
    int UnlockedLevelsCount = 0;
    int sLevelNo = 0;
    bool NotUsed = false;

    // Remembers an open level; a negative, locked or missing one is refused with a warning.
    void LevelDidSelected(int no);
    void NextButtonPressed();
    void BackButtonPress();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();

    void Start() override;
};

// The shipped level selection: a scrolling list with one badge per level, completed up to the
// level reached, which is current and scrolled into view, and locked after it. The list
// defines the number of levels ("TotalLevels").
class SelectionSceneHandler : public Component {
public:
    Ref<Object> LevelDisplayParent;
    std::vector<Ref<LevelSelectionDisplay>> LevelButtons;
    int TotalLevels = 30;
    std::string GamePlaySceneName = "Gameplay";
    Ref<ScrollRect> scroll;
    // The cover that falls before the level opens; without one the level opens at once.
    Ref<ui::UIViewAnimationEvents> BlackOut;
    float CoverSeconds = 0.5f;

    int GetTotalSavedLevels();
    int GetSavedLevelNumber();
    // Plays the level reached.
    void PlayButtonPressed();
    // Plays a completed level again or the level reached; a locked or unknown one does nothing.
    void LevelDidPicked(int levelIndex);
    // True once a level was accepted, until the scene changes.
    bool leaving() const { return leaving_; }

    void Awake() override;
    void Start() override;

private:
    void Play(int levelIndex);
    int current_ = 0;
    bool leaving_ = false;
};

// A fixed window of slots around the level reached, the current one always at `center`.
class LevelSelectionHandlerAutoFixed : public Component {
public:
    ButtonsLayout buttonsLayout = ButtonsLayout::Vertical;
    Ref<Object> LevelDisplayParent;
    std::vector<Ref<LevelSelectionDisplay>> LevelButtons;
    std::string GamePlaySceneName = "Gameplay";
    Ref<ScrollRect> scroll;
    int spacing = 200;
    float center = 0;

    int GetSavedLevelNumber();
    void PlayButtonPressed();
    void Awake() override;
};

// A label that shows the chosen level as the player counts it ("Level 3" for index 2).
class RefreshLevelNoOnStart : public Component {
public:
    std::string LevelPrefix = "Level ";
    Ref<Text> Label;
    void Start() override;
};

}  // namespace jam::shell
