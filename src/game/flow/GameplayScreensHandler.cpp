/*
 * Slows game time and raises the pause, complete or fail screen as the level's state changes, then
 * restores time on the way out. The static entry points reach the scene's screens through
 * Instance, which Start registers. A win either shows the complete screen directly or shows a card
 * first, and then GiftDidGivenNonStatic leads on to the same screen. Showing the complete screen
 * also unlocks the next level, which NextLevelButtonPressed can then select.
 */
#include "game/flow/GameplayScreensHandler.h"

#include "game/flow/ILevelAds.h"
#include "game/flow/SceneRouter.h"
#include "meta/progress/Progress.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace jam::game::flow {

namespace {
bool IsActive(const jam::Ref<jam::Object>& o) {
    return o && o->activeSelf();
}
}  // namespace

void GameplayScreensHandler::Start() {
    jam::RegisterReplacingInstance(Instance, this);
    // Screens already assigned are kept; the lookup by name only fills empty references.
    if (!PauseScreen) PauseScreen = jam::Object::Find("PauseScreen");
    if (!GCScreen) GCScreen = jam::Object::Find("GameCompleteScreen");
    if (!GFScreen) GFScreen = jam::Object::Find("GameFailScreen");
    // The screens must start inactive, because the handlers take an active screen as already shown
    // and would skip their work.
    for (auto* s : {PauseScreen.get(), GCScreen.get(), GFScreen.get()})
        if (s) s->SetActive(false);
}

void GameplayScreensHandler::PauseButtonPressed() {
    jam::Time::SetTimeScale(kPausedTimeScale);
    // A second press while the screen is up makes no second ad call.
    if (PauseScreen && !IsActive(PauseScreen)) {
        PauseScreen->SetActive(true);
        ILevelAds::Current().ShowGamePausedAdd();
    }
}

void GameplayScreensHandler::ResumeButtonPressed() {
    jam::Time::SetTimeScale(1);
    if (IsActive(PauseScreen)) PauseScreen->SetActive(false);
}

void GameplayScreensHandler::LevelDidCompleted() {
    jam::Time::SetTimeScale(kPausedTimeScale);
    auto* self = Instance.get();
    if (self && self->GiveCardOnLevelComplete) {
        if (auto* card = self->RandomCardScreen.get()) card->SetActive(true);
        // The complete screen and the unlock wait here until GiftDidGivenNonStatic closes the
        // card.
        return;
    }
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
    jam::Log::Info("Gift Did Given Non Static");
    if (auto* card = RandomCardScreen.get()) card->SetActive(false);
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
    auto* self = Instance.get();
    if (!self) {
        jam::Log::Warning("GameplayScreensHandler: no screen handler in the scene");
        return;
    }
    // A repeated win stops here while the screen is up. A missing screen counts as inactive, so
    // the unlock below still runs without one.
    if (IsActive(self->GCScreen)) return;
    namespace keys = jam::meta::keys;
    const int u = keys::UnlockedLevelsCount.Get();
    const int s = keys::SelectedLevel.Get();
    const int t = keys::TotalLevels.Get();
    // Levels count from 0, so only a win on the newest unlocked level opens another. With 10
    // levels and 5 unlocked, winning index 4 unlocks 6; replaying index 2 fails 5 == 3, and index
    // 9 fails 10 < 10.
    if (u == s + 1 && s + 1 < t) jam::meta::Progress::UnlockLevels(u + 1, "level complete");
    if (auto* gc = self->GCScreen.get()) gc->SetActive(true);
}

void GameplayScreensHandler::LevelDidFailed() {
    auto* self = Instance.get();
    if (!self) {
        jam::Log::Warning("GameplayScreensHandler: no screen handler in the scene");
        return;
    }
    // Returning before the ad call keeps a repeated failure from reporting a second one.
    if (IsActive(self->GFScreen)) return;
    if (auto* gf = self->GFScreen.get()) gf->SetActive(true);
    jam::Time::SetTimeScale(kPausedTimeScale);
    ILevelAds::Current().ShowGameFaillScreenAdd();
}

void GameplayScreensHandler::RestartButtonPressed() {
    jam::Time::SetTimeScale(1);
    SceneRouter::LoadLevel("Gameplay");
}

void GameplayScreensHandler::HomeButtonPressed() {
    jam::Time::SetTimeScale(1);
    SceneRouter::LoadLevel("LevelSelection");
    ILevelAds::Current().ShowBackToMainMenuScreenAdd();
}

void GameplayScreensHandler::NextLevelButtonPressed() {
    namespace keys = jam::meta::keys;
    const int s = keys::SelectedLevel.Get();
    // The last index is TotalLevels - 1, so with 10 levels index 9 stays selected and the button
    // replays it.
    if (s < keys::TotalLevels.Get() - 1) jam::meta::Progress::SelectLevel(s + 1, "next level");
    RestartButtonPressed();
}

}  // namespace jam::game::flow
