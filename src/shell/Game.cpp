#include "shell/Game.h"

#include "shell/GameAudio.h"
#include "game/goods/GoodsLevelTemplates.h"
#include "shell/GameScenes.h"
#include "shell/SceneNames.h"

namespace jam::shell {

void RegisterGame(Engine& engine) {
    GameAudio::SetUpMixer();
    GameScenes::RegisterAll(engine.scenes());
    GoodsLevelTemplates::RegisterAll();
}

std::string StartScene() { return SceneNames::Start; }

}  // namespace jam::shell
