#include "shell/Game.h"

#include "ads/AdInitializer.h"
#include "game/levels/LevelTemplates.h"
#include "meta/progress/PrefKeys.h"
#include "shell/GameAudio.h"
#include "shell/GameScenes.h"
#include "shell/GameplayScene.h"
#include "shell/SceneNames.h"

namespace jam::shell {

void RegisterGame(Engine& engine) {
    GameAudio::SetUpMixer();
    GameScenes::RegisterAll(engine.scenes());
    GameplayScene::Register(engine.scenes());
    jam::game::RegisterLevelTemplates();
    ads::AdInitializer::SetSavedLevelSource([] { return meta::keys::CurrentLevel.Get(); });
}

std::string StartScene() {
    return SceneNames::Start;
}

}  // namespace jam::shell
