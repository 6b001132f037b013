#include "shell/Game.h"

#include "ads/AdInitializer.h"
#include "game/flow/QELTGameplaySettings.h"
#include "game/levels/LevelTemplates.h"
#include "meta/economy/EconomyConfig.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Resources.h"
#include "platform/core/Threads.h"
#include "shell/GameAudio.h"
#include "shell/GameScenes.h"
#include "shell/GameSounds.h"
#include "shell/GameplayScene.h"
#include "shell/QELTApplication.h"
#include "shell/SceneNames.h"
#include "shell/StylePreviewScene.h"
#include "ui/QELTUIStyleApply.h"

using jam::game::flow::QELTGameplaySettings;

namespace jam::shell {

namespace {
// Synthesising the sounds takes longer than building the first screen, so it runs beside it:
// the music loop, which the first screen starts, first (its voice waits at its start until
// then), then the click and the effects (asking for one still being made waits for it). The
// engine joins the worker when it ends. A build without threads makes them all here.
struct SoundWarmup : EngineService {
    std::atomic<bool> stop{false};
    BackgroundJob worker{[this] { GameSounds::Prewarm(stop); }};
    ~SoundWarmup() override {
        stop = true;  // a short run need not wait for sounds it never played
        worker.Join();
    }
};
}  // namespace

void RegisterGame(Engine& engine) {
    engine.Service<SoundWarmup>();
    GameAudio::SetUpMixer();
    // Style files name their click sounds; these are the ones the game ships.
    engine.Service<Resources>().RegisterClip(ui::QELTUtility::kButtonClickClip,
                                             GameSounds::Click());
    engine.Service<Resources>().RegisterClip(ui::QELTUtility::kBackgroundMusicClip,
                                             GameSounds::MusicLoop());
    GameScenes::RegisterAll(engine.scenes());
    GameplayScene::Register(engine.scenes());
    StylePreview::Register(engine.scenes());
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
