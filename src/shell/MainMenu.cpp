/*
 * Runs the main menu: the level strip, the way into play, the ways to other screens and the timing
 * of the rating prompt. MainMenuManager checks for a life, drops the cover and loads the gameplay
 * scene after a delay. MainMenuButtons works out in Start whether a prompt is due and lets Update
 * show it when nothing else is in the way. Saved keys supply the level reached and tell the store
 * screens where to return.
 */
#include "shell/MainMenu.h"

#include "ads/AdInitializer.h"
#include "game/flow/GameManager.h"
#include "game/flow/VibrationManager.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "shell/GameScenes.h"
#include "shell/LivesScreens.h"
#include "shell/Prompts.h"
#include "shell/QELTApplication.h"
#include "shell/QELTSceneManager.h"
#include "shell/RatingSystem.h"
#include "shell/SceneNames.h"
#include "ui/UIViewAnimationEvents.h"

namespace Managers = jam::game::flow::Managers;
using jam::game::flow::VibrationManager;

namespace jam::shell {

namespace {

// Searches depth first, the object itself before its children, and returns the first match or
// null. It walks the tree directly, so inactive objects are found too.
Object* FindIn(Object* o, const std::string& name) {
    if (o->name == name) return o;
    for (int i = 0; i < o->childCount(); ++i)
        if (Object* found = FindIn(o->GetChild(i), name)) return found;
    return nullptr;
}

Object* FindInScene(const std::string& name) {
    for (auto& root : Engine::Current().scenes().active().roots())
        if (Object* o = FindIn(root.get(), name)) return o;
    return nullptr;
}

// A label that is not set is skipped, so a menu may leave out parts of the strip.
void SetNumber(const Ref<Text>& label, int n) {
    if (auto* t = label.get()) t->text = std::to_string(n);
}

}  // namespace

void MainMenuManager::Awake() {
    RegisterReplacingInstance(Instance, this);
}

void MainMenuManager::OnEnable() {
    if (auto* cover = BlackOut.get()) {
        // The cover is made active before it is told to hide, since it may have been left
        // inactive; StartButtonPressed does the same before Show.
        cover->gameObject().SetActive(true);
        cover->Hide();
    }
}

void MainMenuManager::Start() {
    if (auto* v = VibrationManager::Instance.get()) v->VibrateMedium();
    // The saved level counts from 0, the strip from 1: a value of 4 shows 4, 5 and 6.
    int n = meta::keys::CurrentLevel.Get();
    // Past the last level the strip shows the last one, which Play opens again.
    const int total = meta::keys::TotalLevels.Get();
    // A total of 0 must not count as finished, or the index below would become -1. With 30 levels
    // and a saved value of 30, n becomes 29 and the strip shows level 30 as the last one.
    const bool allDone = total > 0 && n >= total;
    if (allDone) {
        n = total - 1;
        if (auto* t = currentLevelCaption.get()) t->text = "ALL DONE";
        if (auto* b = nextLevelBadge.get()) b->SetActive(false);
    }
    SetNumber(prevLevel, n);
    SetNumber(nextLevel, n + 2);
    SetNumber(currentLevelText, n + 1);
    SetNumber(currentLevelTextAlternative, n + 1);
}

void MainMenuManager::StartButtonPressed() {
    // The flag is set only after the lives check, so a tap refused for lack of lives can be
    // repeated. Once set, it is not cleared here, and later taps return at once.
    if (starting_) return;
    if (!LivesScreens::LifeLeftForPlay()) return;
    starting_ = true;
    // Play always opens the level the player has reached, whatever was picked before.
    Managers::GameManager::LevelPicked() = -1;
    ads::AdInitializer::ShowStartButtonPressAdd();
    if (auto* cover = BlackOut.get()) {
        cover->gameObject().SetActive(true);
        cover->Show();
    }
    // The delay gives the cover time to fall; it applies even when no cover is set.
    Invoke(StartDelay, [this] { StartGameplay(); });
}

void MainMenuManager::StartGameplay() {
    QELTSceneManager::LoadLevel(SceneNames::Gameplay);
}

void MainMenuButtons::Start() {
    if (!RateusDialogue) RateusDialogue = Object::Find("RateUsDialogue");
    // Object::Find sees active objects only; the dialogue may be built hidden.
    if (!RateusDialogue) RateusDialogue = FindInScene("RateUsDialogue");
    Brand = ads::AdInitializer::Shared().SelectedBrand;
    // Hidden whether or not a prompt is due; Update brings it up later.
    if (auto* d = RateusDialogue.get()) d->SetActive(false);
    // The count is read before this visit is added: the first visit sees 0 and shows nothing, the
    // second sees 1, the fourth 3 and the seventh 6, which are all due.
    const int k = QELTApplication::MainMenuDisplayCount();
    // Due on this visit; it shows once no other prompt or full-screen ad is up, and never once
    // the player has rated.
    visitPromptDue_ = k >= 1 && (k == 1 || k % 3 == 0);
    QELTApplication::MainMenuDisplayCount() = k + 1;
}

// Waits frame by frame while another prompt or the rating system is busy; a scene without a rating
// system counts as not busy. The flag is cleared before the dialogue shows, so it opens at most
// once per visit.
void MainMenuButtons::Update() {
    if (!visitPromptDue_) return;
    if (meta::keys::RatingSystemDisabled.Get() == 1) {
        visitPromptDue_ = false;
        return;
    }
    auto* rating = RatingSystem::Instance.get();
    if (!PromptMayOpen() || (rating && rating->Busy())) return;
    visitPromptDue_ = false;
    if (auto* d = RateusDialogue.get()) d->SetActive(true);
}

// Tells whether the change was accepted. With a cover component the answer is its own; without one
// the scene is loaded directly and the answer is true.
bool MainMenuButtons::Open(const std::string& scene) {
    if (auto* c = Change.get()) return c->Open(scene);
    QELTApplication::LoadLevel(scene);
    return true;
}

void MainMenuButtons::StartButtonPressed() {
    // The ad event depends on the accepted change, so a refused tap does not report it.
    if (Open(SceneNames::LevelSelection)) ads::AdInitializer::ShowStartButtonPressAdd();
}

void MainMenuButtons::StoreButtonPressed() {
    if (auto* c = Change.get()) {
        c->OpenStore(SceneNames::MainMenu);
        return;
    }
    // Without a cover component the return scene has to be saved here, before the store loads.
    meta::keys::StoreBackScene.Set(SceneNames::MainMenu);
    QELTApplication::LoadLevel(SceneNames::Store);
}

void MainMenuButtons::ProductsPurchaseButtonPressed() {
    // Checked before the key is written, so that a tap during a running change leaves the saved
    // return scene alone.
    if (auto* c = Change.get(); c && c->leaving()) return;
    meta::keys::ProductBackScene.Set(SceneNames::MainMenu);
    Open(SceneNames::ProductPurchase);
}

void MainMenuButtons::CloseRateUs() {
    if (auto* d = RateusDialogue.get()) d->SetActive(false);
}

void MainMenuButtons::ShowGameCompleteAd() {
    ads::AdInitializer::ShowGameCompleteScreenAdd();
}

void MainMenuButtons::MoreAppsButtonClick() {
    ads::AdInitializer::MoreAppsButtonPress();
}

void MainMenuButtons::RateUsButtonClick() {
    ads::AdInitializer::RateUsButtonPress();
    // The player went to rate: no prompt asks again.
    meta::keys::RatingSystemDisabled.Set(1);
}

void MainMenuButtons::PrivacyPolicyButtonPress() {
    ads::AdInitializer::PrivacyPolicyButtonPress();
}

void MainMenuButtons::MoreAppsCBButtonClick() {
    ads::AdInitializer::ShowCBMoreApps();
}

void MainMenuButtons::FBButtonClick() {
    ads::AdInitializer::FBButtonClick();
}

void MainMenuButtons::YoutubeButtonClick() {
    ads::AdInitializer::YoutubeButtonClick();
}

void MainMenuButtons::InstagramButtonClick() {
    ads::AdInitializer::InstagramButtonClick();
}

void MainMenuButtons::TwitterButtonClick() {
    ads::AdInitializer::TwitterButtonClick();
}

void MainMenuButtons::GPlusButtonClick() {
    ads::AdInitializer::GPlusButtonClick();
}

void MainMenuButtons::DailyRewardButtonClick() {
    ads::AdInitializer::DailyRewardButtonClick();
}

void MainMenuHandler::Start() {
    TryGameStartedAd();
}

void MainMenuHandler::TryGameStartedAd() {
    if (ads::AdInitializer::Shared().initialized) {
        ads::AdInitializer::ShowGameStartedAdd();
        return;
    }
    // Tries again after a second, without a limit. The chain ends with the first successful try,
    // so each Start reports the event once.
    Invoke("TryGameStartedAd", 1.f, [this] { TryGameStartedAd(); });
}

void MainMenuHandler::LoadScene(const std::string& name) {
    QELTApplication::LoadLevel(name);
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() {
    QELTApplication::LoadLevel(SceneNames::AdsTest);
}

}  // namespace jam::shell
