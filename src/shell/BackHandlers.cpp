/*
 * Decides what the back key does in a scene and runs the exit dialogues. Both Update methods test
 * in the same order: an ad on screen keeps the key, a scene change swallows it, then the topmost
 * open view is closed, and only after that does the scene act by opening its exit dialogue or
 * going back. ExitDialogueWatcher creates the dialogue and remembers it, its subclasses supply the
 * ad event, and the dialogue's own yes and no buttons end in the handlers further down.
 */
#include "shell/BackHandlers.h"

#include "ads/AdInitializer.h"
#include "ads/MediationManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/QELTGameplaySettings.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "shell/GameScenes.h"
#include "shell/LevelSelection.h"
#include "shell/MainMenu.h"
#include "shell/QELTApplication.h"
#include "shell/SceneQuery.h"
#include "ui/CloseOnBack.h"
#include "ui/Pause.h"

namespace Managers = jam::game::flow::Managers;
using jam::game::flow::QELTGameplaySettings;

namespace jam::shell {

namespace {

bool BackKeyDown() {
    return GetInput().GetKeyDown(Key::Escape);
}

// Hides what is showing before asking for the next banner, so the two do not stay up together.
// Does nothing while there is no mediation manager.
void SwitchBanners(bool opening) {
    auto* m = ads::MediationManager::instance.get();
    if (!m) return;
    m->Common_HideBanners();
    if (opening)
        m->ShowCollapibleBannerOnPeriority_2();
    else
        m->ShowCollapibleBannerOnPeriority_3();
}

// Takes a dialogue away at once (its pause ends now, the object goes at the end of the frame).
void Dismiss(Object& dialogue) {
    dialogue.SetActive(false);
    Object::Destroy(&dialogue);
}

// While a full-screen ad is up the back key is the ad's: the screen under it hears nothing.
bool BackKeyTakenByAd() {
    if (!ads::MediationManager::AnyFullScreenAdShowing()) return false;
    Log::Info("Back key left to the ad on screen");
    return true;
}

}  // namespace

// Asks each possible source of a scene change in turn. A source that is absent from the scene
// counts as not leaving, so the same test works in the menu, the level selection and a level.
bool SceneChangeUnderWay() {
    if (Application::QuitRequested()) return true;
    if (auto* c = FindInActiveScene<CoveredSceneChange>(); c && c->leaving()) return true;
    if (auto* m = MainMenuManager::Instance.get(); m && m->starting()) return true;
    if (auto* s = FindInActiveScene<SelectionSceneHandler>(); s && s->leaving()) return true;
    // These strings name delayed calls on the game manager and must match the names they are
    // scheduled under; a pending one already counts as leaving.
    if (auto* g = Managers::GameManager::Instance.get();
        g && (g->IsInvoking("RestartScene") || g->IsInvoking("BackToMainMenu")))
        return true;
    return false;
}

// Tests activity as well as existence: Dismiss deactivates at once but destroys later, so a
// dialogue just dismissed no longer counts as open.
bool ExitDialogueWatcher::DialogueOpen() const {
    return ExitDialogueInstance && ExitDialogueInstance->activeSelf();
}

// Also false when there is no template or it built nothing. The callers rely on this to skip the
// ad event and the banner switch when no new dialogue appeared.
bool ExitDialogueWatcher::CreateDialogue() {
    if (DialogueOpen()) return false;
    if (!ExitDialogue) {
        Log::Warning(gameObject().name + ": no exit dialogue to show");
        return false;
    }
    Log::Info("Instantiating Exit Dialogue");
    Object* d = Resources::Instantiate(ExitDialogue, DialogueParent.get());
    ExitDialogueInstance = d;
    if (!d) return false;
    // The back key closes it like any other open view, topmost first.
    Ref<ExitDialogueWatcher> self(this);
    // A component the template already brought is reused, so the dialogue does not answer the key
    // twice; its callback is replaced by the watcher's own close.
    auto* back = d->GetComponent<ui::CloseOnBack>();
    if (!back) back = d->AddComponent<ui::CloseOnBack>();
    back->OnBack = [self] {
        if (self) self->CloseExitDialogue();
    };
    return true;
}

void ExitDialogueWatcher::CloseExitDialogue() {
    if (auto* d = ExitDialogueInstance.get()) Dismiss(*d);
    ExitDialogueInstance = nullptr;
    Log::Info("Destroy Exit Dialogue");
}

void ExitDialogueWatcher::Update() {
    if (!BackKeyDown()) return;
    Log::Info("Escape Button Pressed");
    if (BackKeyTakenByAd()) return;
    if (SceneChangeUnderWay()) {
        Log::Info("Back key ignored: the scene is changing");
        return;
    }
    // An exit dialogue that is already open is one of these views, so a second press closes it
    // here and never reaches CreateDialogue.
    if (ui::CloseOnBack::CloseTopmost()) return;
    if (!CreateDialogue()) return;
    ReportOpened();
    SwitchBanners(true);
}

// Reports the opening as the back key does, but leaves the banners as they are.
void ExitDialogueWatcher::GameExitButtonPressed() {
    if (CreateDialogue()) ReportOpened();
}

void MainMenuBackHandler::ReportOpened() {
    ads::AdInitializer::ShowMainMenuExitDialogueAdd();
}

void GamePlaySceneBackHandler::ReportOpened() {
    ads::AdInitializer::ShowGameplayExitDialogueAdd();
}

void ExitButtonMainMenuHandler::Start() {
    Log::Info("Exit Dialogue");
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
    Dismiss(gameObject());
    SwitchBanners(false);
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    // A second press while the game is already quitting is ignored.
    if (Application::QuitRequested()) return;
    ui::Pause::Clear();
    Log::Info("Quting Application");
    Application::Quit();
}

// Replaces the field's default with the menu name from the gameplay settings, so a name assigned
// before Start does not last.
void ExitButtonGameplayHandler::Start() {
    GameplayExitSceneName = QELTGameplaySettings::getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
    Dismiss(gameObject());
    close();
}

void ExitButtonGameplayHandler::close() {
    SwitchBanners(false);
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
    // The flag is never reset, so a double press starts one scene change. The pause is cleared
    // before loading so that the slowed clock does not carry over into the menu.
    if (leavingNow_) return;
    leavingNow_ = true;
    ui::Pause::Clear();
    QELTApplication::LoadLevel(GameplayExitSceneName);
}

void DialogueHandler::Close() {
    Dismiss(gameObject());
}

void SelectionScreenBackHandler::Start() {
    ads::AdInitializer::ShowSelectionScreenEntredAd();
}

void BackHandler::Update() {
    if (!BackKeyDown()) return;
    Log::Info("selectionscene Back1 ");
    if (BackKeyTakenByAd()) return;
    if (SceneChangeUnderWay()) {
        Log::Info("Back key ignored: the scene is changing");
        return;
    }
    if (ui::CloseOnBack::CloseTopmost()) return;
    Log::Info("selectionscene Back 2");
    // BackSceneName matters only while GoBack is empty; a screen that sets GoBack takes over the
    // whole way out, including its own cover.
    if (GoBack)
        GoBack();
    else
        QELTApplication::LoadLevel(BackSceneName);
}

}  // namespace jam::shell
