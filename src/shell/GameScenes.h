#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class SceneManager;
class Object;
}  // namespace jam
namespace jam::ui {
class UIFade;
class UIViewAnimationEvents;
}  // namespace jam::ui

namespace jam::shell {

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
// Pieces every menu-like screen shares: the full-screen black cover it comes up from, the
// backdrop, and the coin and diamond counters along the top.
ui::UIFade* AddCover(jam::Object* canvas);
void Backdrop(jam::Object* canvas);
void BalanceBar(jam::Object* canvas);
// The development screen for ads: load and show every format of the mediation manager.
void BuildAdsTest();
}  // namespace GameScenes

// Scene buttons that first cover the screen, then open their target through the loading scene.
class CoveredSceneChange : public jam::Component {
public:
    jam::Ref<ui::UIFade> Cover;
    jam::Ref<ui::UIViewAnimationEvents> View;  // an animated black view instead of the fade
    bool LiftsView = false;                    // the view lifts when the screen comes up
    void OnEnable() override;
    float CoverSeconds = 0.7f;
    // False when a change is already under way (a second tap does nothing).
    bool Open(const std::string& scene);
    // The store and product screens remember where to come back to.
    void OpenStore(const std::string& from);
    void StoreBack();
    bool leaving() const { return leaving_; }

private:
    bool leaving_ = false;
};

}  // namespace jam::shell
