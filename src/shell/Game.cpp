#include "shell/Game.h"

#include "ads/AdInitializer.h"
#include "game/flow/QELTGameplaySettings.h"
#include "game/levels/LevelTemplates.h"
#include "meta/economy/EconomyConfig.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Resources.h"
#include "shell/GameAudio.h"
#include "shell/GameScenes.h"
#include "shell/GameSounds.h"
#include "shell/GameplayScene.h"
#include "shell/QELTApplication.h"
#include "shell/SceneNames.h"
#include "ui/QELTUIStyleApply.h"

namespace jam::shell {

void RegisterGame(Engine& engine) {
    // A new run of the game: the menu's visit count starts again.
    QELTApplication::MainMenuDisplayCount = 0;
    GameAudio::SetUpMixer();
    // Style files name their click sounds; these are the ones the game ships.
    engine.Service<Resources>().RegisterClip(ui::QELTUtility::kButtonClickClip,
                                             GameSounds::Click());
    engine.Service<Resources>().RegisterClip(ui::QELTUtility::kBackgroundMusicClip,
                                             GameSounds::MusicLoop());
    GameScenes::RegisterAll(engine.scenes());
    GameplayScene::Register(engine.scenes());
    jam::game::RegisterLevelTemplates();
    ads::AdInitializer::SetSavedLevelSource([] { return meta::keys::CurrentLevel.Get(); });
    // The economy reads its days and products from the gameplay settings.
    meta::EconomyConfig::UseSource(
        []() -> meta::EconomyConfig& { return QELTGameplaySettings::Instance(); });
}

AppIdentity Identity() {
    return {"Jamboree", "jamboree"};
}

std::string StartScene() {
    return SceneNames::Start;
}

}  // namespace jam::shell
