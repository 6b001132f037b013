#include "shell/GameplayScene.h"

#include <memory>
#include <string>

#include "ads/AdServices.h"
#include "ads/MediationManager.h"
#include "analytics/AnalyticsMediator.h"
#include "analytics/FirebaseConnection.h"
#include "analytics/UIManagerScript.h"
#include "game/flow/FadeView.h"
#include "game/flow/GameCompleteDisplay.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/HelpManager.h"
#include "game/flow/ILevelAds.h"
#include "game/flow/ILevelHolder.h"
#include "game/flow/ILevelReports.h"
#include "game/flow/LeaveConfirmationDisplay.h"
#include "game/flow/LevelProgressBar.h"
#include "game/flow/MovesManager.h"
#include "game/flow/SceneRouter.h"
#include "game/flow/TimeManager.h"
#include "meta/economy/LivesDialoguesDisplayManager.h"
#include "meta/economy/LivesManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/GameAudio.h"
#include "shell/GameScenes.h"
#include "shell/PlaceholderLevels.h"
#include "shell/QELTSceneManager.h"
#include "shell/SceneNames.h"
#include "shell/UiKit.h"

namespace GameplayScene {

namespace {

using namespace UiKit;
using jam::Color;
using jam::Object;
using jam::Vec2;
using Managers::GameManager;

// The level reports go to the three analytics reporters that live for the process.
class ReporterLevelReports : public ILevelReports {
public:
    void ReportEvent(Kind k, int n) override {
        auto* r = jam::analytics::FirebaseConnection::instance.get();
        if (!r) return jam::Log::Warning("level report dropped: no event analytics reporter");
        if (k == Kind::Start)
            r->LevelStarted(n);
        else if (k == Kind::Complete)
            r->LevelComplete(n);
        else
            r->LevelFail(n);
    }
    void ReportProgression(Kind k, int n) override {
        auto* r = jam::analytics::AnalyticsMediator::instance.get();
        if (!r) return jam::Log::Warning("level report dropped: no game analytics reporter");
        if (k == Kind::Start)
            r->AnalyticsSendLevelStart(n);
        else if (k == Kind::Complete)
            r->AnalyticsSendLevelComplete(n);
        else
            r->AnalyticsSendLevelFail(n);
    }
    void ReportAttribution(Kind k, int n) override {
        auto* r = jam::analytics::UIManagerScript::instance.get();
        if (!r) return;
        if (k == Kind::Start)
            r->LevelStartSolarEngine(n);
        else if (k == Kind::Complete)
            r->LevelCompleteSolarEngine(n);
        else
            r->LevelFailSolarEngine(n);
    }
};

// The interstitial, the third collapsible banner and the rewarded video go to the mediation
// manager; the screens' ad events are only logged until the ad event policy is merged.
class MediationLevelAds : public ILevelAds {
public:
    void ShowInterstitial() override {
        if (auto* m = jam::ads::MediationManager::instance.get()) m->ShowinterstitialAd();
    }
    void RefreshCollapsibleBanner3() override {
        if (auto* m = jam::ads::MediationManager::instance.get()) {
            m->DestroyCollapsibleBannerAd_3();
            m->RequestCollapsibleBannerView_3();
        }
    }
    void ShowRewardedVideo(std::function<void()> onRewarded) override {
        if (auto* m = jam::ads::MediationManager::instance.get())
            m->ShowRewardedAd(std::move(onRewarded));
        else
            jam::Log::Warning("ads: no mediation manager; no rewarded video");
    }
    void ShowGamePausedAdd() override { jam::Log::Info("ad event: GamePause"); }
    void ShowGameFaillScreenAdd() override { jam::Log::Info("ad event: GameFail"); }
    void ShowBackToMainMenuScreenAdd() override { jam::Log::Info("ad event: GameplayHome"); }
};

constexpr float kPausedTimeScale = 0.01f;

// A centred dialogue: a dimmed full-screen backdrop that takes every tap, and a panel.
Object* Dialogue(Object* canvas, const std::string& name, const std::string& title,
                 Color titleColour, float panelHeight = 1100) {
    auto* dim = Box(canvas, name, {0, 0}, {0, 0}, Color(0, 0, 0, 0.6f));
    dim->rectTransform()->Stretch();
    Object* screen = &dim->object();
    Box(screen, "Panel", {0, 0}, {900, panelHeight}, Palette::Panel, 48);
    Box(screen, "TitleBand", {0, panelHeight / 2 - 90}, {900, 180}, titleColour, 48);
    Label(screen, "Title", title, {0, panelHeight / 2 - 90}, {860, 150}, 76, Palette::Light, true);
    screen->SetActive(false);
    return screen;
}

jam::Button* WideButton(Object* parent, const std::string& name, const std::string& caption,
                        float y, Color colour) {
    return TextButton(parent, name, caption, {0, y}, {700, 140}, colour, {0.5f, 0.5f}, 56);
}

template <class T, class Fn>
void Bind(jam::Button* b, T* target, Fn fn) {
    jam::Ref<T> ref(target);
    b->onClick.Add([ref, fn] {
        if (auto* t = ref.get()) fn(*t);
    });
}

// The holder of the level in play closes its help screen.
void CloseHelp() {
    for (auto kind : {LevelHolderKind::Queue, LevelHolderKind::GoodsSort, LevelHolderKind::Grid,
                      LevelHolderKind::SplineCar})
        if (auto* h = ILevelHolder::Find(kind)) return h->HelpDidCompleted();
    jam::Log::Warning("help screen closed without a level holder");
}

jam::AudioClipPtr WarningBeep() {
    using namespace jam::Synth;
    static jam::AudioClipPtr clip = [] {
        Pcm beep = Tone(Wave::Square, 880, 0.08f, 0.35f);
        Pcm pause = Tone(Wave::Sine, 1, 0.42f, 0);
        beep.insert(beep.end(), pause.begin(), pause.end());
        return MakeClip("Gameplay/TimeWarning", beep);
    }();
    return clip;
}

void ContinueButtons(Object* screen, GameManager* gm, const std::string& what, int price,
                     std::function<void()> withCoins, std::function<void()> withVideo) {
    WideButton(screen, "ContinueCoins", what + "  " + std::to_string(price) + " coins", 180,
               Palette::Gold)
        ->onClick.Add(std::move(withCoins));
    WideButton(screen, "ContinueVideo", what + " (watch video)", 10, Palette::Blue)
        ->onClick.Add([withVideo] { ILevelAds::Current().ShowRewardedVideo(withVideo); });
    Bind(WideButton(screen, "Retry", "RETRY", -160, Palette::Green), gm,
         [](GameManager& g) { g.RestartButtonPressed(); });
    Bind(WideButton(screen, "Home", "HOME", -330, Palette::Grey), gm,
         [](GameManager& g) { g.HomeButtonPressed(); });
}

}  // namespace

void Register(jam::SceneManager& scenes) {
    scenes.Register(SceneNames::Gameplay, [](jam::Scene&) { Build(); });
    SceneRouter::Use([](const std::string& name) { QELTSceneManager::LoadLevel(name); });
    ILevelReports::Use(std::make_shared<ReporterLevelReports>());
    ILevelAds::Use(std::make_shared<MediationLevelAds>());
}

void Build() {
    GameScenes::AddSceneServices();
    jam::ads::EnsureAdServices();
    PlaceholderLevels::RegisterMissing();
    Object* services = Object::Create("Services");
    GameScenes::AddAudioManager(services);
    services->AddComponent<LivesManager>();
    services->AddComponent<LivesDialoguesDisplayManager>();

    // The in-level bar.
    jam::Canvas* ui = MakeCanvas("GameplayCanvas", 10);
    Object* canvas = &ui->object();
    Object* bar = &Node(canvas, "GameplayUI", {0, -300}, {1080, 260}, {0.5f, 1})->object();
    Box(bar, "Backdrop", {0, 0}, {1040, 230}, Palette::Deep, 40);
    auto* levelLabel =
        Label(bar, "LevelText", "LEVEL 1", {-330, 55}, {340, 80}, 54, Palette::Gold, true);
    auto* pause = TextButton(bar, "PauseButton", "II", {430, 40}, {130, 130}, Palette::Blue,
                             {0.5f, 0.5f}, 60);

    auto* progress = bar->AddComponent<LevelProgressBar>();
    progress->LevelProgress =
        Bar(bar, "LevelProgress", {-80, -55}, {700, 36}, Palette::Green, false);
    progress->previousLevelText =
        Label(bar, "PrevLevel", "", {-470, -55}, {80, 60}, 40, Palette::Light, true);
    progress->nextLevelText =
        Label(bar, "NextLevel", "", {310, -55}, {80, 60}, 40, Palette::Light, true);
    progress->objectsFinishedDisplay =
        Label(bar, "Done", "0", {-40, 55}, {80, 70}, 48, Palette::Light, true);
    Label(bar, "Of", "/", {0, 55}, {40, 70}, 48, Palette::Light);
    progress->objectsTotalDisplay =
        Label(bar, "Total", "0", {40, 55}, {80, 70}, 48, Palette::Light, true);

    Object* limits = Object::Create("Limits", canvas);
    auto* timeBox = Box(bar, "TimeObject", {230, 55}, {200, 90}, Palette::Ink, 30);
    auto* warnTime =
        Box(&timeBox->object(), "LessTimeRemaining", {0, 0}, {200, 90}, Palette::Red, 30);
    warnTime->raycastTarget = false;
    auto* timeText =
        Label(&timeBox->object(), "TimeText", "00:00", {0, 0}, {200, 90}, 52, Palette::Light, true);
    auto* timeSlider =
        Bar(&timeBox->object(), "TimeSlider", {0, -58}, {200, 14}, Palette::Orange, false);
    Object* tmObj = Object::Create("TimeManager", limits);
    auto* timer = tmObj->AddComponent<Timer>();
    timer->autoStart = false;
    auto* warnSound = Object::Create("TimeWarningSound", tmObj)->AddComponent<jam::AudioSource>();
    warnSound->playOnAwake = false;
    warnSound->SetOutputGroup(GameAudio::EffectsGroup);
    warnSound->SetClip(WarningBeep());
    auto* tm = tmObj->AddComponent<TimeManager>();
    tm->TimeObject = &timeBox->object();
    tm->TimeText = timeText;
    tm->TimeSlider = timeSlider;
    tm->LessTimeRemainingObject = &warnTime->object();
    tm->LessTimeRemainingSecondsAsscending = {5, 10};
    tm->LessTimeRemainingObjectColor = {Palette::Red, Palette::Orange};
    tm->LessTimeRemainingSoundEffect = warnSound;
    tm->LessTimeRemainingSoundVolumeMin = 0.3f;
    tm->LessTimeRemainingSoundVoluMax = 1.0f;
    tm->LessTimeRemainingSoundPitchMin = 1.0f;
    tm->LessTimeRemainingSoundPitchMax = 1.6f;
    // The warning box sits under the time label; it starts hidden.
    warnTime->object().SetActive(false);
    timeText->object().SetAsLastSibling();

    auto* movesBox = Box(bar, "MovesObject", {230, 55}, {200, 90}, Palette::Ink, 30);
    auto* warnMoves =
        Box(&movesBox->object(), "LessMovesRemaining", {0, 0}, {200, 90}, Palette::Red, 30);
    warnMoves->raycastTarget = false;
    warnMoves->object().SetActive(false);
    auto* movesText =
        Label(&movesBox->object(), "MovesText", "0", {0, 0}, {200, 90}, 52, Palette::Light, true);
    Label(&movesBox->object(), "MovesCaption", "moves", {0, -62}, {200, 40}, 32, Palette::Light);
    auto* mm = Object::Create("MovesManager", limits)->AddComponent<MovesManager>();
    mm->MovesObject = &movesBox->object();
    mm->MovesText = movesText;
    mm->LessMovesRemainingObject = &warnMoves->object();
    mm->LessMovesRemainingSecondsAsscending = {2, 5};
    mm->LessMovesRemainingObjectColor = {Palette::Red, Palette::Orange};
    bar->SetActive(false);

    // Confetti: coloured flakes over the top of the board.
    Object* confetti = &FullScreen(canvas, "Confetti")->object();
    const Color flakes[] = {Palette::Gold, Palette::Red, Palette::Green, Palette::Blue,
                            Palette::Orange};
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>((i * 131) % 1000) - 500;
        const float y = 300 + static_cast<float>((i * 197) % 560);
        auto* f = Box(confetti, "Flake", {x, y}, {26, 14 + (i % 3) * 8.f}, flakes[i % 5], 4);
        f->raycastTarget = false;
        f->object().transform.localRotation =
            jam::Quat::Euler({0, 0, static_cast<float>((i * 37) % 180)});
    }
    confetti->SetActive(false);

    jam::Canvas* screens = MakeCanvas("ScreensCanvas", 20);
    Object* sc = &screens->object();

    auto* gmObj = Object::Create("GameManager");
    auto* gm = gmObj->AddComponent<GameManager>();
    gm->levelText = levelLabel;
    gm->GameplayUI = bar;
    gm->confetti = confetti;

    // Completion screen with the coin payout.
    Object* complete = Dialogue(sc, "GameCompleteScreen", "LEVEL COMPLETE", Palette::Green);
    auto* display = complete->AddComponent<GameCompleteDisplay>();
    display->LevelDisplay =
        Label(complete, "LevelDisplay", "", {0, 300}, {860, 90}, 56, Palette::Ink, true);
    Label(complete, "RewardCaption", "Reward", {-200, 140}, {360, 80}, 48, Palette::Ink);
    display->Reward =
        Label(complete, "Reward", "0", {200, 140}, {360, 90}, 64, Palette::Orange, true);
    Circle(complete, "Coin", {-200, 0}, 80, Palette::Gold);
    display->TotalCoins =
        Label(complete, "TotalCoins", "0", {60, 0}, {400, 90}, 64, Palette::Ink, true);
    Bind(WideButton(complete, "NextButton", "NEXT LEVEL", -200, Palette::Green), gm,
         [](GameManager& g) { g.NextLevelButtonPressed(); });
    Bind(WideButton(complete, "HomeButton", "HOME", -370, Palette::Grey), gm,
         [](GameManager& g) { g.HomeButtonPressed(); });
    gm->GameCompleteScreen = complete;

    // The four fail screens.
    Object* outOfTime = Dialogue(sc, "GameFailScreenOutOfTime", "OUT OF TIME", Palette::Red);
    Label(outOfTime, "Message", "Continue with one more minute?", {0, 330}, {860, 90}, 46,
          Palette::Ink);
    jam::Ref<TimeManager> tmRef(tm);
    ContinueButtons(
        outOfTime, gm, "+1 MIN", tm->ExtraTimePrice,
        [tmRef] {
            if (tmRef) tmRef->GiveMoreTimeWithCoinsAndContinueGameplayButtonPressed();
        },
        [tmRef] {
            if (tmRef) tmRef->GiveMoreTimeWithVideoAdAndContinueGameplayButtonPressed();
        });
    gm->GameFailScreenOutOfTime = outOfTime;

    Object* outOfMoves = Dialogue(sc, "GameFailScreenOutOfMoves", "OUT OF MOVES", Palette::Red);
    Label(outOfMoves, "Message", "Continue with five more moves?", {0, 330}, {860, 90}, 46,
          Palette::Ink);
    jam::Ref<MovesManager> mmRef(mm);
    ContinueButtons(
        outOfMoves, gm, "+5 MOVES", mm->extraMovesPrice,
        [mmRef] {
            if (mmRef) mmRef->GiveMoreMovesWithCoinsAndContinueGameplayButtonPressed();
        },
        [mmRef] {
            if (mmRef) mmRef->GiveMoreMovesWithVideoAdAndContinueGameplayButtonPressed();
        });
    gm->GameFailScreenOutOfMoves = outOfMoves;

    // The waiting-slot screens' continuation is the extra-slots booster of the boards; they
    // offer a retry and home here.
    auto slotsScreen = [&](const std::string& name, const std::string& title,
                           const std::string& text) {
        Object* s = Dialogue(sc, name, title, Palette::Red, 900);
        Label(s, "Message", text, {0, 200}, {860, 90}, 46, Palette::Ink);
        Bind(WideButton(s, "Retry", "RETRY", 0, Palette::Green), gm,
             [](GameManager& g) { g.RestartButtonPressed(); });
        Bind(WideButton(s, "Home", "HOME", -180, Palette::Grey), gm,
             [](GameManager& g) { g.HomeButtonPressed(); });
        return s;
    };
    gm->GameFailScreenOutOfWaitingSlot = slotsScreen(
        "GameFailScreenOutOfWaitingSlot", "NO ROOM LEFT", "Every waiting slot is taken.");
    gm->GameFailScreenOutOfExtraWaitingSlots =
        slotsScreen("GameFailScreenOutOfExtraWaitingSlots", "NO ROOM LEFT",
                    "No more waiting slots can be added.");

    // After a continuation the fail screen goes and play resumes.
    jam::Ref<Object> outOfTimeRef(outOfTime), outOfMovesRef(outOfMoves);
    tm->OnExtraTimeGiven += [outOfTimeRef] {
        if (outOfTimeRef) outOfTimeRef->SetActive(false);
    };
    mm->OnExtraMovesGiven += [outOfMovesRef] {
        if (outOfMovesRef) outOfMovesRef->SetActive(false);
    };

    // Leave confirmation: giving up costs a life.
    Object* leave = Dialogue(sc, "LeaveConfirmationScreen", "LEAVE LEVEL?", Palette::Orange, 1000);
    auto* leaveDisplay = leave->AddComponent<LeaveConfirmationDisplay>();
    Label(leave, "Message", "You will lose a life.", {0, 260}, {860, 80}, 48, Palette::Ink);
    Object* coinsRow = &Node(leave, "CoinsRow", {0, 130}, {860, 100})->object();
    leaveDisplay->coinsDisplayParent = coinsRow;
    Label(coinsRow, "Caption", "Coins of this level:", {-120, 0}, {560, 90}, 44, Palette::Ink);
    leaveDisplay->coinsDisplay =
        Label(coinsRow, "Coins", "0", {260, 0}, {200, 90}, 56, Palette::Orange, true);
    leaveDisplay->coinsDisplayAlternative =
        Label(leave, "CoinsAlternative", "", {0, -440}, {860, 50}, 30, Palette::Grey);

    // Pause.
    Object* pauseScreen = Dialogue(sc, "GamePauseScreen", "PAUSED", Palette::Blue, 1000);
    gm->GamePauseScreen = pauseScreen;
    jam::Ref<Object> pauseRef(pauseScreen), leaveRef(leave);
    auto resume = [pauseRef] {
        jam::Time::SetTimeScale(1);
        if (pauseRef) pauseRef->SetActive(false);
    };
    pause->onClick.Add([pauseRef] {
        auto* g = GameManager::Instance.get();
        if (!pauseRef || pauseRef->activeSelf() || (g && g->isAnyScreenActive())) return;
        jam::Time::SetTimeScale(kPausedTimeScale);
        pauseRef->SetActive(true);
        ILevelAds::Current().ShowGamePausedAdd();
    });
    WideButton(pauseScreen, "Resume", "RESUME", 200, Palette::Green)->onClick.Add(resume);
    Bind(WideButton(pauseScreen, "Restart", "RESTART", 30, Palette::Gold), gm, [](GameManager& g) {
        jam::Time::SetTimeScale(1);
        g.RestartButtonPressed();
    });
    WideButton(pauseScreen, "Leave", "LEAVE LEVEL", -140, Palette::Red)
        ->onClick.Add([pauseRef, leaveRef] {
            if (pauseRef) pauseRef->SetActive(false);
            if (leaveRef) leaveRef->SetActive(true);
        });
    WideButton(leave, "GiveUp", "GIVE UP", -120, Palette::Red)
        ->onClick.Add([leaveDisplay = jam::Ref<LeaveConfirmationDisplay>(leaveDisplay)] {
            jam::Time::SetTimeScale(1);
            if (leaveDisplay) leaveDisplay->GiveUpButtonDidPressed();
            if (auto* g = GameManager::Instance.get()) g->HomeButtonPressed();
        });
    WideButton(leave, "KeepPlaying", "KEEP PLAYING", -290, Palette::Green)
        ->onClick.Add([leaveRef, pauseRef] {
            if (leaveRef) leaveRef->SetActive(false);
            if (pauseRef) pauseRef->SetActive(true);
        });

    // Help screens, one per board kind.
    auto* help = Object::Create("HelpManager")->AddComponent<HelpManager>();
    const char* helpTexts[][2] = {
        {"SORT THE GOODS",
         "Drag goods between shelves. Three equal goods on a shelf leave for the vehicles."},
        {"CLEAR THE JAM", "Tap a car to send it to a vehicle of its colour."},
        {"FIND A SEAT", "Move the seats so every passenger reaches a seat of their colour."},
        {"SWIPE THE CARS", "Swipe a car to drive it out when its road is clear."},
    };
    for (int i = 0; i < 4; ++i) {
        Object* s =
            Dialogue(sc, "HelpScreen" + std::to_string(i), helpTexts[i][0], Palette::Blue, 900);
        auto* body = Label(s, "Body", helpTexts[i][1], {0, 120}, {800, 300}, 50, Palette::Ink);
        body->wrap = true;
        WideButton(s, "GotIt", "GOT IT", -250, Palette::Green)->onClick.Add([] { CloseHelp(); });
        auto* view = s->AddComponent<FadeView>();
        view->OnHidden += [] {
            if (auto* h = HelpManager::Instance.get()) h->HelpDidHide();
        };
        help->HelpScreens.push_back(s);
    }

    // The black cover, above everything.
    jam::Canvas* coverCanvas = MakeCanvas("CoverCanvas", 100);
    auto* black = Box(&coverCanvas->object(), "BlackOut", {0, 0}, {0, 0}, Color::Black());
    black->rectTransform()->Stretch();
    auto* cover = black->object().AddComponent<FadeView>();
    cover->showDuration = cover->hideDuration = 0.4f;
    gm->BlackOut = cover;
    auto* gameplay = gmObj->AddComponent<GameplayManager>();
    gameplay->BlackOut = cover;
}

}  // namespace GameplayScene
