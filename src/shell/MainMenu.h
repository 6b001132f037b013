#pragma once
#include <memory>
#include <string>

#include "ads/ApplicationBrand.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Object;
class Text;
}  // namespace jam
namespace jam::ui {
class UIViewAnimationEvents;
}  // namespace jam::ui
namespace jam::shell {
class CoveredSceneChange;
}  // namespace jam::shell

namespace jam::shell {

// The main menu's level strip and its Play button, gated on lives: Play reports the ad event,
// lets the black cover fall and opens the level a second later. A second tap while the cover
// falls does nothing.
class MainMenuManager : public Component {
public:
    static inline Ref<MainMenuManager> Instance;

    Ref<ui::UIViewAnimationEvents> BlackOut;
    Ref<Text> prevLevel, nextLevel, currentLevelText, currentLevelTextAlternative;
    // Optional: the caption over the level to play, and the badge of the level after it. With
    // every level done the caption reads "ALL DONE" over the last level and that badge hides.
    Ref<Text> currentLevelCaption;
    Ref<Object> nextLevelBadge;
    float StartDelay = 1.f;

    void StartButtonPressed();
    void StartGameplay();
    // True from an accepted Play until the scene changes.
    bool starting() const { return starting_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    bool starting_ = false;
};

// The menu's other buttons: the level selection, the store screens, the links, and the rating
// dialogue shown on the 2nd, 4th, 7th, 10th, ... visit of the menu in a run.
class MainMenuButtons : public Component {
public:
    Ref<Object> RateusDialogue;
    std::shared_ptr<ads::ApplicationBrand> Brand;
    Ref<CoveredSceneChange> Change;  // the cover the screen changes fall behind

    void StartButtonPressed();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();
    void CloseRateUs();

    void ShowGameCompleteAd();
    void MoreAppsButtonClick();
    void RateUsButtonClick();
    void PrivacyPolicyButtonPress();
    void MoreAppsCBButtonClick();
    void FBButtonClick();
    void YoutubeButtonClick();
    void InstagramButtonClick();
    void TwitterButtonClick();
    void GPlusButtonClick();
    void DailyRewardButtonClick();

    void Start() override;
    void Update() override;

private:
    bool Open(const std::string& scene);
    bool visitPromptDue_ = false;
};

// Reports the game-started ad event once the ad framework is up (re-testing every second), and
// opens scenes for buttons bound to it.
class MainMenuHandler : public Component {
public:
    void LoadScene(const std::string& name);
    void LoadAdsTestSceneWithLoadingScreen();
    void Start() override;

private:
    void TryGameStartedAd();
};

}  // namespace jam::shell
