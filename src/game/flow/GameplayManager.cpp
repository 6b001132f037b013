/*
 * Hides the black cover when the component is enabled and shows it again before a delayed load of
 * the main menu, while the pause button loads its scene at once.
 */
#include "game/flow/GameplayManager.h"

#include "game/flow/QELTGameplaySettings.h"
#include "game/flow/SceneRouter.h"
#include "platform/core/Object.h"

namespace jam::game::flow {

void GameplayManager::OnEnable() {
    if (auto* b = BlackOut.get()) {
        b->object().SetActive(true);
        b->Hide();
    }
}

void GameplayManager::PauseButtonPressed() {
    SceneRouter::LoadLevel("Gameplay");
}

void GameplayManager::LoadMainMenu() {
    SceneRouter::LoadLevel(QELTGameplaySettings::getMAIN_MENU_NAME());
}

void GameplayManager::HomeButtonPressed() {
    if (auto* b = BlackOut.get()) {
        b->object().SetActive(true);
        b->Show();
    }
    // The one-second wait is a fixed time, not tied to the end of the cover's animation; without a
    // cover the menu still loads after it.
    Invoke("LoadMainMenu", 1.0f, [this] { LoadMainMenu(); });
}

}  // namespace jam::game::flow
