#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class SceneManager;
class Object;
}  // namespace jam
class UIFade;

// Builds the game's scenes: the start scene, the loading scene, the main menu with its settings
// screen, and the screens still to come as plain placeholders with a way back.
namespace GameScenes {
void RegisterAll(jam::SceneManager& scenes);

void BuildStart();
void BuildLoading();
void BuildMainMenu();
void BuildPlaceholder(const std::string& scene);

// What every scene holds: the persistent music and vibration services and a settings manager
// that re-applies the stored switches when the scene starts.
void AddSceneServices(bool withSettingsManager = true);
// The sound table of the game's named effects, one source per entry.
void AddAudioManager(jam::Object* parent);
}  // namespace GameScenes

// Scene buttons that first cover the screen, then open their target through the loading scene.
class CoveredSceneChange : public jam::Component {
public:
    jam::Ref<UIFade> Cover;
    float CoverSeconds = 0.7f;
    void Open(const std::string& scene);
    // The store and product screens remember where to come back to.
    void OpenStore(const std::string& from);
    void StoreBack();

private:
    bool leaving = false;
};
