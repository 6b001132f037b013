/*
 * Runs one level from its opening to the next scene load: it picks and instantiates a template,
 * starts play at once or leads in with a help screen, and turns a win or a fail into screens,
 * reports and ads. The win event leads to LevelDidCompleted, while running out of time, moves or
 * slots passes one guard that rejects a solved board or a second fail. A win that arrives under a
 * fail screen is held and retried from Update. The next level is not opened in place: the buttons
 * reload the scene, and Start then works out the level from the saved number and a pick kept per
 * engine.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "game/flow/AudioManager.h"
#include "game/flow/GameCompleteDisplay.h"
#include "game/flow/HelpManager.h"
#include "game/flow/ILevelAds.h"
#include "game/flow/ILevelCoinCounter.h"
#include "game/flow/ILevelHolder.h"
#include "game/flow/ILevelReports.h"
#include "game/flow/ILevelVehicle.h"
#include "game/flow/QELTGameplaySettings.h"
#include "game/flow/SceneRouter.h"
#include "game/flow/TimeManager.h"
#include "meta/economy/Balances.h"
#include "meta/economy/LivesDialoguesDisplayManager.h"
#include "meta/economy/LivesManager.h"
#include "meta/progress/Progress.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using jam::meta::Balances;

namespace jam::game::flow {

namespace Managers {

namespace {
namespace keys = jam::meta::keys;
using jam::meta::Progress;
// Separates showing the blackout from loading the scene, so the load does not cut in as soon as a
// button is pressed.
constexpr float kSceneChangeDelay = 1.0f;
}  // namespace

void GameManager::Awake() {
    if (!jam::RegisterFirstInstance(Instance, this))
        jam::Log::Warning("GameManager: a second level flow in the scene is ignored");
}

void GameManager::OnEnable() {
    jam::Ref<GameManager> self(this);
    winHandler_ = EventManager::AddOnGameWin([self] {
        if (self) self->LevelDidCompleted();
    });
}

// Handler id 0 is never handed out, so it stands for "not subscribed" and a second disable removes
// nothing.
void GameManager::OnDisable() {
    if (winHandler_) EventManager::RemoveOnGameWin(winHandler_);
    winHandler_ = 0;
}

void GameManager::Start() {
    OpenLevel();
}

void GameManager::Update() {
    // A win held back by a fail screen runs once play resumes after a continuation.
    if (winHeldBack_ && !levelWon_ && !isAnyFailScreenActive()) {
        // Cleared before the call, because LevelDidCompleted sets it again whenever it has to hold
        // the win back.
        winHeldBack_ = false;
        LevelDidCompleted();
    }
    if (developmentReloadKey && jam::GetInput().GetKeyDown(jam::Key::R))
        SceneRouter::LoadDirect(jam::Engine::Current().scenes().activeName());
}

// Both ends of the result are inclusive. The first 25 levels have first equal to last, so index 7
// opens Level7 with no draw, and a negative index falls back to template 0.
GameManager::TemplateDraw GameManager::TemplatesDrawnFor(int levelIndex) {
    if (levelIndex < 25) return {std::max(0, levelIndex), std::max(0, levelIndex)};
    // Each draw excludes its upper bound: 25-49 open 14..22, 50-74 4..12, 75-99 10..22, and
    // 100 and above 5..22.
    if (levelIndex < 50) return {14, 22};
    if (levelIndex < 75) return {4, 12};
    if (levelIndex < 100) return {10, 22};
    return {5, 22};
}

int GameManager::ChooseTemplateNumber(int levelIndex) {
    const TemplateDraw d = TemplatesDrawnFor(levelIndex);
    // Range leaves out its upper bound, hence the + 1: index 30 gives {14, 22}, so Range(14, 23)
    // yields 14 to 22. The draw is made on each opening, so restarting such a level may bring a
    // different template.
    return d.first == d.last ? d.first : jam::Random::Range(d.first, d.last + 1);
}

void GameManager::OpenLevel() {
    // Has to come before LevelToOpen, which replaces currentLevel with a level worked out from the
    // saved number and the pick.
    if (!loadSavedLevel) Progress::OpenLevel(currentLevel, "development start");
    currentLevel = LevelToOpen(replaying_);
    // The pick is good for one opening. It outlives this component, so left in place it would also
    // decide the level after the next scene load.
    LevelPicked() = -1;
    opened_ = true;
    jam::Log::Info("InstantiatingLevel" + std::to_string(currentLevel));

    const int t = ChooseTemplateNumber(currentLevel);
    level = jam::GetResources().Instantiate("Level" + std::to_string(t));
    if (!level)
        jam::Log::Error("GameManager: level template Level" + std::to_string(t) + " is missing");

    // Levels count from 0 inside and from 1 on screen: index 0 reads LEVEL 1.
    if (auto* label = levelText.get()) label->text = "LEVEL " + std::to_string(currentLevel + 1);

    // Asked only after the level is instantiated, since the help index comes from the level holder
    // in play.
    if (CanShowSelectedLevelHelpDialogue()) {
        jam::Log::Info("Show Help Dialogue");
        // Written when scheduled: leaving within the delay means this help is never seen.
        keys::HelpShown.Set(GetCurrentLevelHelpScreenIndex(), 1);
        // Play is not started on this path: StartGameplay is left until after the help, so the
        // gameplay UI and the start timer wait too.
        Invoke("ShowSelectedLevelHelpDialogue", StartHelpDialogueDelay,
               [this] { ShowSelectedLevelHelpDialogue(); });
    } else {
        jam::Log::Info("Start Gameplay");
        StartGameplay();
    }

    // The reports carry the level number the player sees.
    keys::LevelNO.Set(currentLevel + 1);
    // Reads back the LevelNO stored just above, so that order matters: index 4 is reported as 5.
    const int n = LevelNumberForReports();
    auto& reports = ILevelReports::Current();
    reports.ReportEvent(ILevelReports::Kind::Start, n);
    reports.ReportProgression(ILevelReports::Kind::Start, n);
    reports.ReportAttribution(ILevelReports::Kind::Start, n);
}

namespace {
// A level asked for by the player or a button, -1 for none. It is kept per engine because the
// GameManager that sets it goes away with the scene before the next one reads it.
struct PickedLevel {
    int level = -1;
};
}  // namespace

int& GameManager::LevelPicked() {
    return jam::PerEngine<PickedLevel>().level;
}

// Takes the pick if it lies within the levels reached, else the furthest one reached. With 7
// saved, a pick of 3 opens 3 as a replay, and a pick of 9 is ignored and 7 opens.
int GameManager::LevelToOpen(bool& replaying) {
    const int saved = GetSavedLevelNumber();
    const int total = GetTotalSavedLevels();
    // Past the last level there is nothing new: the last one is played again.
    const int reached = total > 0 ? std::min(saved, total - 1) : saved;
    const int level = LevelPicked() >= 0 && LevelPicked() <= reached ? LevelPicked() : reached;
    // Also true once all levels are done: with 40 levels and 40 saved, reached is 39, so the last
    // level counts as a replay and winning it again leaves the saved level alone.
    replaying = level < saved;
    return level;
}

// Before OpenLevel has run, this predicts its choice from the pick and the saved level. It neither
// spends the pick nor touches replaying_, so it can be asked at any time.
int GameManager::PlayingLevel() {
    if (opened_) return currentLevel;
    bool replaying = false;
    return LevelToOpen(replaying);
}

int GameManager::LevelNumberForReports() {
    return keys::LevelNO.Get();
}

// The -1 returned without a level holder is what CanShowSelectedLevelHelpDialogue rejects as "no
// help".
int GameManager::GetCurrentLevelHelpScreenIndex() const {
    if (auto* h = ILevelHolder::InPlay()) return h->helpScreenIndex;
    return -1;
}

std::string GameManager::GetLevelHelpSaveKey() const {
    return keys::HelpShown.Name(GetCurrentLevelHelpScreenIndex());
}

bool GameManager::CanShowSelectedLevelHelpDialogue() const {
    auto* help = HelpManager::Instance.get();
    if (!help) return false;  // no help manager in the scene: no help
    const int k = GetCurrentLevelHelpScreenIndex();
    if (k < 0 || k >= static_cast<int>(help->HelpScreens.size())) return false;
    // Tests that the key exists, not what it holds: a stored 0 would also count as shown.
    return !keys::HelpShown.Has(k);
}

void GameManager::ShowSelectedLevelHelpDialogue() {
    auto* help = HelpManager::Instance.get();
    // The manager was there when the dialogue was scheduled but may have gone during the delay.
    // Without this fallback nothing here would start the level.
    if (!help) {
        jam::Log::Warning("GameManager: the help manager is gone; starting play");
        StartGameplay();
        return;
    }
    help->ShowHelpScreenAtIndex(GetCurrentLevelHelpScreenIndex());
}

// Resumes the timer on the first move only. Without the latch, a later move could restart a timer
// that had been paused for another reason.
void GameManager::MoveDidPerformed() {
    if (!startTimerOnFirstMove || timerDidStartedOnFirstMove) return;
    timerDidStartedOnFirstMove = true;
    if (auto* tm = TimeManager::Instance.get()) tm->ResumeTimer();
}

void GameManager::StartGameplay() {
    jam::Log::Info("Start Gameplay 1");
    if (auto* ui = GameplayUI.get()) ui->SetActive(true);
    if (startTimerOnGameStart)
        if (auto* tm = TimeManager::Instance.get()) tm->ResumeTimer();
    isGameStarted = true;
}

// Unlike StartGameplay, this resumes the timer whatever the start settings say, and leaves
// isGameStarted as it is.
void GameManager::ResumeGameplay() {
    if (auto* ui = GameplayUI.get()) ui->SetActive(true);
    if (auto* tm = TimeManager::Instance.get()) tm->ResumeTimer();
}

// A screen that is not set counts as closed. Only the object's own flag is read, not whether its
// parents are active.
bool GameManager::IsActive(const jam::Ref<jam::Object>& o) {
    return o && o->activeSelf();
}

bool GameManager::isAnyScreenActive() const {
    return IsActive(GamePauseScreen) || IsActive(GameFailScreenOutOfTime) ||
           IsActive(GameCompleteScreen) || IsActive(GameFailScreenOutOfMoves) ||
           IsActive(GameFailScreenOutOfWaitingSlot) ||
           IsActive(GameFailScreenOutOfExtraWaitingSlots);
}

// The holder is asked as well because levelWon_ is set only when the win is handled. In between,
// or while a win is held back, the board is already complete and must not fail.
bool GameManager::isLevelSolved() const {
    if (levelWon_) return true;
    auto* h = ILevelHolder::InPlay();
    return h && h->isLevelCompleted();
}

// Settles the win at once and shows it later: progress and reward are set here, the screen after a
// delay. A held-back win changes nothing but its flag, so the retry from Update runs the whole
// sequence.
void GameManager::LevelDidCompleted() {
    jam::Log::Info(" Level Completed ");
    if (isAnyFailScreenActive()) {
        jam::Log::Info(" Level Completed  2");
        // The board is solved all the same: a continuation that resumes play runs the win then.
        winHeldBack_ = true;
        return;
    }
    // A level wins once, whoever raises the win a second time.
    if (levelWon_) return;
    jam::Log::Info(" Level Completed  3");
    levelWon_ = true;
    // A won level never runs out of time behind the completion screen.
    if (auto* tm = TimeManager::Instance.get()) tm->PauseTimer();
    // Done before the delayed screen, so leaving the level during the confetti does not cost the
    // player the advance.
    SetDataOnComplete();
    Confetti();
    vehicleWait_ = 0;
    Invoke("ShowLevelCompleteScreen", ShowLevelCompleteScreenDelay,
           [this] { ShowLevelCompleteScreenOnceTheVehicleHasLeft(); });
}

void GameManager::SetDataOnComplete() {
    IncreaseSavedLevel();
    // A level that counts its own coins overrides the preset reward; otherwise LevelCompleteReward
    // stays as configured.
    if (auto* coins = ILevelCoinCounter::Current())
        LevelCompleteReward = static_cast<int>(coins->GetLevelCoins());
    if (auto* screen = GameCompleteScreen.get()) {
        // The screen is still hidden here, and the display pays out what was set last when it is
        // shown, so Set has to come before ShowLevelCompleteScreen.
        if (auto* display = screen->GetComponentInChildren<GameCompleteDisplay>(true))
            display->Set(LevelCompleteReward);
        else
            jam::Log::Warning("GameManager: the completion screen has no GameCompleteDisplay");
    }
}

void GameManager::Confetti() {
    if (auto* c = confetti.get()) c->SetActive(true);
    if (auto* audio = AudioManager::Instance.get()) audio->PlaySound(SoundName::Win);
}

void GameManager::ShowLevelCompleteScreenOnceTheVehicleHasLeft() {
    // A boarding level's vehicle drives off after the win: the player sees it go before the
    // completion screen covers the board (never more than a few seconds, should it not leave).
    auto* v = ILevelVehicle::Current();
    if (v && !v->hasLeft() && vehicleWait_ < kMaxVehicleWait) {
        // Adds up the planned delays rather than measuring time. LevelDidCompleted zeroes the sum,
        // and once it reaches kMaxVehicleWait the screen shows even if the vehicle is still there.
        vehicleWait_ += kVehicleRecheck;
        Invoke("ShowLevelCompleteScreen", kVehicleRecheck,
               [this] { ShowLevelCompleteScreenOnceTheVehicleHasLeft(); });
        return;
    }
    ShowLevelCompleteScreen();
}

void GameManager::ShowLevelCompleteScreen() {
    if (auto* screen = GameCompleteScreen.get()) screen->SetActive(true);
    const int n = LevelNumberForReports();
    auto& reports = ILevelReports::Current();
    auto& ads = ILevelAds::Current();
    reports.ReportEvent(ILevelReports::Kind::Complete, n);
    reports.ReportProgression(ILevelReports::Kind::Complete, n);
    ads.ShowInterstitial();
    reports.ReportAttribution(ILevelReports::Kind::Complete, n);
    ads.RefreshCollapsibleBanner3();
}

bool GameManager::isAnyFailScreenActive() const {
    return IsActive(GameFailScreenOutOfMoves) || IsActive(GameFailScreenOutOfTime) ||
           IsActive(GameFailScreenOutOfWaitingSlot) ||
           IsActive(GameFailScreenOutOfExtraWaitingSlots);
}

// The first failure wins: if time runs out while the out-of-moves screen is up, no second screen
// opens and no second fail is reported.
bool GameManager::CanShowFailScreen() const {
    if (isLevelSolved()) return false;
    // Covers the entry's own screen too: a second call while it is up reports nothing again.
    return !isAnyFailScreenActive();
}

// The fail is reported and the ads run even when no screen object is set.
void GameManager::ShowFailScreen(jam::Object* screen) {
    if (screen) screen->SetActive(true);
    FailTail();
}

void GameManager::FailTail() {
    const int n = LevelNumberForReports();
    auto& reports = ILevelReports::Current();
    auto& ads = ILevelAds::Current();
    reports.ReportEvent(ILevelReports::Kind::Fail, n);
    reports.ReportProgression(ILevelReports::Kind::Fail, n);
    ads.ShowInterstitial();
    reports.ReportAttribution(ILevelReports::Kind::Fail, n);
    ads.RefreshCollapsibleBanner3();
}

void GameManager::OnTimeOut() {
    jam::Log::Info(" Level Failed time out ");
    if (!CanShowFailScreen()) return;
    ShowFailScreen(GameFailScreenOutOfTime.get());
}

void GameManager::OnMovesFinished() {
    jam::Log::Info(" On Moves Finihed ");
    if (!CanShowFailScreen()) return;
    jam::Log::Info(" Level Not Completed ");
    ShowFailScreen(GameFailScreenOutOfMoves.get());
}

void GameManager::OnWaitingSlotsFinished() {
    jam::Log::Info("OnWaitingSlotsFinished");
    if (!CanShowFailScreen()) {
        jam::Log::Info("RETURN");
        return;
    }
    jam::Log::Info("GameFailScreenOutOfWaitingSlot");
    ShowFailScreen(GameFailScreenOutOfWaitingSlot.get());
}

void GameManager::OnExtraWaitingSlotsFinished() {
    if (!CanShowFailScreen()) return;
    ShowFailScreen(GameFailScreenOutOfExtraWaitingSlots.get());
}

// Runs only the reports and ads, without opening a screen or asking CanShowFailScreen, so each
// call reports another fail.
void GameManager::ShowGameFailScreenAdd() {
    FailTail();
}

void GameManager::VehicleOut() {
    Invoke("DriveVehicleOut", VehicleOutDelay, [this] { DriveVehicleOut(); });
}

void GameManager::DriveVehicleOut() {
    if (auto* v = ILevelVehicle::Current())
        v->GetOut();
    else
        jam::Log::Warning("GameManager: no vehicle to drive out");
}

void GameManager::IncreaseCoins(int coins) {
    Balances::AddCoins(coins, "level");
}

void GameManager::SkipLevelOnVideoDidWatched() {
    // A second reward (a double tap, a late callback) must not skip a second level.
    if (skipped_) return;
    skipped_ = true;
    jam::Log::Info(" Skip Level Now");
    IncreaseSavedLevel();
    if (auto* b = BlackOut.get()) b->Show();
    Invoke("RestartScene", kSceneChangeDelay, [this] { RestartScene(); });
}

void GameManager::NextLevelButtonPressed() {
    // After a normal win the saved level has already moved on and a reload is enough. In a replay
    // it has not, so the next level is picked: replaying 3 picks 4. A pick past the last level is
    // ignored by LevelToOpen, which opens the last one again.
    if (replaying_) LevelPicked() = currentLevel + 1;
    if (auto* b = BlackOut.get()) b->Show();
    Invoke("RestartScene", kSceneChangeDelay, [this] { RestartScene(); });
}

void GameManager::RestartButtonPressed() {
    auto* lives = jam::meta::LivesManager::Instance.get();
    // With no lives left the restart is refused before anything changes, and the player is sent to
    // the lives dialogue instead. A scene without a LivesManager restarts freely.
    if (lives && lives->isLivesFinished()) {
        if (auto* dialogues = jam::meta::LivesDialoguesDisplayManager::Instance.get())
            dialogues->AddLivesButtonPressed();
        else
            jam::Log::Warning("GameManager: no lives left and no lives dialogue in the scene");
        return;
    }
    // Without this pick, the reload would open the saved level instead of the one being replayed.
    if (replaying_) LevelPicked() = currentLevel;
    if (auto* b = BlackOut.get()) b->Show();
    Invoke("RestartScene", kSceneChangeDelay, [this] { RestartScene(); });
}

void GameManager::HomeButtonPressed() {
    if (auto* b = BlackOut.get()) b->Show();
    Invoke("BackToMainMenu", kSceneChangeDelay, [this] { BackToMainMenu(); });
}

// Reloads the scene it is in; which level comes up is decided by OpenLevel in the new instance.
void GameManager::RestartScene() {
    SceneRouter::LoadLevel(jam::Engine::Current().scenes().activeName());
}

void GameManager::BackToMainMenu() {
    SceneRouter::LoadLevel("MainMenu");
}

int GameManager::GetTotalSavedLevels() {
    // A stored count of 0 means none yet, so the first ask stores TotalLevels. This getter can
    // therefore write to the prefs.
    if (keys::TotalLevels.Get() == 0) Progress::SetLevelCount(TotalLevels, "first level read");
    return keys::TotalLevels.Get();
}

int GameManager::GetSavedLevelNumber() {
    // Asked every frame by each booster: read again only once the prefs have changed. A level
    // count not stored yet is never kept, so every ask still stores it as before.
    const jam::PrefStore& store = jam::Prefs::Store();
    // The cached value holds only for the same store at the same change count, so a swapped store
    // or any write to it forces a fresh read.
    if (savedLevelStore_ == &store && savedLevelChanges_ == store.changes()) return savedLevel_;
    // Capped at the level count, not at the last index: with 40 levels the result can be 40,
    // meaning all are done.
    savedLevel_ = std::min(GetTotalSavedLevels(), keys::CurrentLevel.Get());
    savedLevelStore_ = keys::TotalLevels.Get() != 0 ? &store : nullptr;
    // Taken after the reads above, since GetTotalSavedLevels may itself write; a count taken
    // earlier would make the cache look stale on the next ask.
    savedLevelChanges_ = store.changes();
    return savedLevel_;
}

void GameManager::IncreaseSavedLevel() {
    // Replaying a level must not advance the saved one, or winning an old level would unlock a new
    // one.
    if (replaying_) {
        jam::Log::Info("Level " + std::to_string(currentLevel + 1) +
                       " played again: the saved level stays");
        return;
    }
    jam::Log::Info(" Increasing Saved Level ");
    GetTotalSavedLevels();  // a cap is stored before the level moves under it
    Progress::CompleteLevel("level won");
}

float GameManager::GetWidthRatio() const {
    return static_cast<float>(jam::Camera::ScreenWidth()) / referenceResolutionWidth;
}

float GameManager::GetHeightRatio() const {
    return static_cast<float>(jam::Camera::ScreenHeight()) / referenceResolutionHeight;
}

float GameManager::GetScreenAspectRatio() const {
    // Both sizes are cast because a whole-number division would give 0 on a portrait screen.
    return static_cast<float>(jam::Camera::ScreenWidth()) /
           static_cast<float>(jam::Camera::ScreenHeight());
}

float GameManager::GetReferenceResolutionAspectRatio() const {
    return referenceResolutionWidth / referenceResolutionHeight;
}

// Above 1 when the screen is narrower in shape than the reference, below 1 when it is wider. For a
// 1080 x 1920 reference, a 1080 x 2400 screen gives 0.5625 / 0.45 = 1.25.
float GameManager::GetScreenToReferenceAspectRatio() const {
    return GetReferenceResolutionAspectRatio() / GetScreenAspectRatio();
}

}  // namespace Managers

}  // namespace jam::game::flow
