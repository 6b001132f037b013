#include "shell/Game.h"

#include "shell/GameAudio.h"
#include "shell/GameScenes.h"
#include "shell/SceneNames.h"

namespace jam::shell {

void RegisterGame(Engine& engine) {
    GameAudio::SetUpMixer();
    GameScenes::RegisterAll(engine.scenes());
}

std::string StartScene() { return SceneNames::Start; }

}  // namespace jam::shell
