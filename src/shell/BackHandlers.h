#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace jam {
class Object;
}

namespace jam::shell {

// True while the scene is on its way out (a cover falling towards a scene change, or the game
// quitting): the back key is ignored then.
bool SceneChangeUnderWay();

// What the main menu and the gameplay scene share: the back key (Escape, the phone's back
// button) closes the topmost open view, else opens the scene's exit dialogue; an on-screen exit
// button opens the same one dialogue.
class ExitDialogueWatcher : public Component {
public:
    Template ExitDialogue;             // builds the dialogue under the given parent
    Ref<Object> DialogueParent;        // where it is created (a canvas of the scene)
    Ref<Object> ExitDialogueInstance;  // the open dialogue, or none

    bool DialogueOpen() const;
    // The on-screen exit button: opens the dialogue unless one is open.
    void GameExitButtonPressed();
    // The back key's close: the dialogue goes, the banners stay as they are.
    void CloseExitDialogue();
    void Update() override;

protected:
    // The ad event of the dialogue's opening.
    virtual void ReportOpened() = 0;

private:
    // Creates the dialogue unless one is open; false when one was open already.
    bool CreateDialogue();
};

class MainMenuBackHandler : public ExitDialogueWatcher {
protected:
    void ReportOpened() override;
};

class GamePlaySceneBackHandler : public ExitDialogueWatcher {
protected:
    void ReportOpened() override;
};

// The main menu's "Quit game?" dialogue.
class ExitButtonMainMenuHandler : public Component {
public:
    void ExitGameplayYesPressed();
    void ExitGameplayNoPressed();
    void Start() override;
};

// The gameplay scene's exit dialogue: the level runs at a hundredth of its speed behind it
// (with a `PausingView` on the dialogue); yes leaves for the main menu.
class ExitButtonGameplayHandler : public Component {
public:
    std::string GameplayExitSceneName = "MainMenu";
    void ExitGameplayYesPressed();
    void ExitGameplayNoPressed();
    void close();
    void Start() override;

private:
    bool leavingNow_ = false;
};

// Closes the dialogue it sits on.
class DialogueHandler : public Component {
public:
    void Close();
};

// Level selection: entering it is an ad event.
class SelectionScreenBackHandler : public Component {
public:
    std::string MainMenuSceneName = "MainMenu";
    void Start() override;
};

// The back key of the level selection, the store screens and the ads screen: closes the
// topmost open view, else goes back (GoBack, the screen's own back button, when set; else a
// routed change to BackSceneName).
class BackHandler : public Component {
public:
    std::string BackSceneName = "MainMenu";
    std::function<void()> GoBack;
    void Update() override;
};

}  // namespace jam::shell
