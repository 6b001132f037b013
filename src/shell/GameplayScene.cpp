#include "shell/GameplayScene.h"

#include <map>
#include <memory>
#include <string>

#include "ads/AdInitializer.h"
#include "game/boosters/GiveWaitingSlotsPowerManager.h"
#include "game/flow/GameCompleteDisplay.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/HelpManager.h"
#include "game/flow/ILevelAds.h"
#include "game/flow/ILevelHolder.h"
#include "game/flow/LeaveConfirmationDisplay.h"
#include "game/flow/LevelProgressBar.h"
#include "game/flow/MovesManager.h"
#include "game/flow/SceneRouter.h"
#include "game/flow/TimeManager.h"
#include "game/levels/LevelKind.h"
#include "meta/economy/CoinReward.h"
#include "meta/economy/LivesManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/AdScreens.h"
#include "shell/BackHandlers.h"
#include "shell/BoosterButtons.h"
#include "shell/GameAudio.h"
#include "shell/GameScenes.h"
#include "shell/GraphicsQuality.h"
#include "shell/LivesScreens.h"
#include "shell/MenuDialogues.h"
#include "shell/QELTSceneManager.h"
#include "shell/SceneNames.h"
#include "shell/SpinnerScreens.h"
#include "shell/StoreScreens.h"
#include "shell/UiKit.h"
#include "ui/CloseOnBack.h"
#include "ui/Pause.h"
#include "ui/UIViewAnimationEvents.h"

using jam::ui::UIViewAnimationEvents;

using jam::game::flow::GameCompleteDisplay;
using jam::game::flow::GameplayManager;
using jam::game::flow::HelpManager;
using jam::game::flow::ILevelAds;
using jam::game::flow::ILevelHolder;
using jam::game::flow::LeaveConfirmationDisplay;
using jam::game::flow::LevelProgressBar;
using jam::meta::CoinReward;
namespace Managers = jam::game::flow::Managers;
using jam::game::flow::MovesManager;
using jam::game::flow::SceneRouter;
using jam::game::flow::TimeManager;
using jam::game::flow::Timer;

namespace jam::shell {

namespace GameplayScene {

namespace {

using namespace UiKit;
using jam::Color;
using jam::Object;
using jam::Vec2;
using Managers::GameManager;

// The countdown and move fail screens: a message, two continuations, retry, home and skip.
constexpr float kFailPanelHeight = 1300;

jam::Button* WideButton(Object* parent, const std::string& name, const std::string& caption,
                        float y, Color colour) {
    return TextButton(parent, name, caption, {0, y}, {700, 140}, colour, {0.5f, 0.5f}, 56);
}

template <class T, class Fn>
void Bind(jam::Button* b, T* target, Fn fn) {
    // The handler keeps a Ref, not the raw pointer, so a press after the target is gone does
    // nothing. fn is copied and receives the target by reference, which lets plain functions such
    // as Retry and small lambdas both fit.
    jam::Ref<T> ref(target);
    b->onClick.Add([ref, fn] {
        if (auto* t = ref.get()) fn(*t);
    });
}

// Home from a level is an ad opportunity of its own before the cover falls. Leaving the level
// ends every pause, so the cover and the scene change run at normal speed.
void GoHome(GameManager& g) {
    jam::ui::Pause::Clear();
    ILevelAds::Current().ShowBackToMainMenuScreenAdd();
    g.HomeButtonPressed();
}

void Retry(GameManager& g) {
    // With no life left the restart is refused and the lives dialogue opens: the game stays
    // paused under it.
    if (!jam::meta::LivesManager::isLivesFinished()) jam::ui::Pause::Clear();
    g.RestartButtonPressed();
}

// A fail screen fades in, and its showing is the level-failed ad opportunity.
void FailScreenView(Object* screen) {
    // This holds the pause while the fail screen is up. Hiding the screen after a continuation
    // therefore lets play go on, while the buttons that leave the level clear the pause
    // themselves.
    screen->AddComponent<jam::ui::PausingView>();
    auto* view = FadingView(screen, 0.25f, 0.2f);
    view->OnShow.OnStartEvent.Event += [] { ILevelAds::Current().ShowGameFaillScreenAdd(); };
}

// The holder of the level in play closes its help screen.
void CloseHelp() {
    if (auto* h = ILevelHolder::InPlay()) return h->HelpDidCompleted();
    jam::Log::Warning("help screen closed without a level holder");
}

// A swiped car, the way it goes, and where it ends: a happy face out of the lot, or a seat of
// its colour in a vehicle.
void HelpPicture(Object* screen, bool toVehicle) {
    Object* row = &Node(screen, "Picture", {0, -85}, {800, 160})->object();
    auto* car = Box(row, "Car", {-230, 0}, {70, 140}, Color::White());
    car->pictureName = toVehicle ? "Cars/Car_Red" : "Cars/Car_Blue";
    // The box is 70 wide and 140 high; a quarter turn lays it along the row, pointing the way of
    // the arrow.
    car->object().transform.localRotation = jam::Quat::Euler({0, 0, -90});
    // The picture's boxes are decoration and must not catch touches meant for the dialogue.
    car->raycastTarget = false;
    Label(row, "Arrow", "\u2192", {-40, 0}, {140, 140}, 110, Palette::Ink, true);
    if (!toVehicle) {
        auto* face = Box(row, "Happy", {170, 0}, {130, 130}, Color::White());
        face->pictureName = "Cars/Happy_0";
        face->raycastTarget = false;
        return;
    }
    auto* bed = Box(row, "Vehicle", {190, 0}, {250, 120}, Color::Rgb(0xb71c1c), 16);
    bed->raycastTarget = false;
    for (int k = 0; k < 3; ++k) {
        // Seat centres fall at -75, 0 and 75. With a width of 60 that leaves gaps of 15, and the
        // row spans -105 to 105 inside a vehicle 250 wide.
        auto* seat =
            Box(&bed->object(), "Seat", {-75.f + 75 * k, 0}, {60, 96}, Color::Rgb(0xef9a9a), 8);
        seat->raycastTarget = false;
    }
    // Shares its centre with the first seat and is slightly smaller, 48 by 92 on 60 by 96, so a
    // rim of the seat shows around the car.
    auto* seated = Box(&bed->object(), "Seated", {-75, 0}, {48, 92}, Color::White());
    seated->pictureName = "Cars/Car_Red";
    seated->raycastTarget = false;
}

jam::AudioClipPtr WarningBeep() {
    using namespace jam::Synth;
    // Made on the first call and shared by later builds of the scene.
    static jam::AudioClipPtr clip = [] {
        Pcm beep = Tone(Wave::Square, 880, 0.08f, 0.35f);
        // A tone at zero volume serves as the gap: 0.08 s of beep and 0.42 s of silence give a
        // clip of half a second, so playing it back to back gives two beeps a second.
        Pcm pause = Tone(Wave::Sine, 1, 0.42f, 0);
        beep.insert(beep.end(), pause.begin(), pause.end());
        return MakeClip("Gameplay/TimeWarning", beep);
    }();
    return clip;
}

void ContinueButtons(Object* screen, GameManager* gm, const std::string& what, int price,
                     std::function<void()> withCoins, std::function<void()> withVideo) {
    // The price becomes part of the caption now, so changing it on the manager later does not
    // alter the button. With "+1 MIN" and a price of 100 it would read "+1 MIN  100 coins".
    WideButton(screen, "ContinueCoins", what + "  " + std::to_string(price) + " coins", 180,
               Palette::Gold)
        ->onClick.Add(std::move(withCoins));
    // withVideo is copied into the handler and passed on by copy at each press, so the button
    // still works if an earlier video brought no continuation.
    WideButton(screen, "ContinueVideo", what + " (watch video)", 10, Palette::Blue)
        ->onClick.Add([withVideo] { ILevelAds::Current().ShowRewardedVideo(withVideo); });
    Bind(WideButton(screen, "Retry", "RETRY", -160, Palette::Green), gm, Retry);
    Bind(WideButton(screen, "Home", "HOME", -330, Palette::Grey), gm, GoHome);
}

// Every fail screen offers to skip the level for a rewarded video.
void SkipLevelButton(Object* screen, GameManager* gm, float y) {
    jam::Ref<GameManager> ref(gm);
    WideButton(screen, "SkipLevel", "SKIP LEVEL (video)", y, Palette::Orange)->onClick.Add([ref] {
        // Clearing the pause and skipping both wait for the reward callback. Until it runs, the
        // fail screen stays up and the game stays paused under it. The Ref is captured again
        // because the GameManager may be gone by then.
        ILevelAds::Current().ShowRewardedVideo([ref] {
            jam::ui::Pause::Clear();  // the level is left at normal speed
            if (auto* g = ref.get()) g->SkipLevelOnVideoDidWatched();
        });
    });
}

// What the builders of the gameplay scene hand each other, in the order they run.
struct Parts {
    Object* canvas = nullptr;
    Object* bar = nullptr;
    jam::Text* levelLabel = nullptr;
    jam::Button* pause = nullptr;
    TimeManager* tm = nullptr;
    MovesManager* mm = nullptr;
    game::boosters::GiveWaitingSlotsPowerManager* slotsBooster = nullptr;
    Object* confetti = nullptr;
    Object* sc = nullptr;
    GameManager* gm = nullptr;
    Object* gmObj = nullptr;
};

// The scene's services and the board camera.
void BuildCamera() {
    GameScenes::AddSceneServices();
    // The board camera: the level holder places it and sets its size when the level opens.
    Object* camera = Object::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<jam::Camera>()->backgroundColor = jam::Color::Rgb(0x26323a);
    Object* services = Object::Create("Services");
    jam::shell::StoreScreens::AddChosenLook(services);  // the board's look from the store
    GameScenes::AddAudioManager(services);
}

// The in-level bar: the level number, the pause button and the progress counter.
void BuildBar(Parts& p) {
    // The in-level bar.
    jam::Canvas* ui = MakeCanvas("GameplayCanvas", 10);
    Object* canvas = &ui->object();
    // The bar hangs from the top of the safe area, the boosters along its top edge.
    Object* bar =
        &Node(&SafeRoot(canvas)->object(), "GameplayUI", {0, -150}, {1080, 260}, {0.5f, 1})
             ->object();
    Box(bar, "Backdrop", {0, 0}, {1040, 230}, Palette::Deep, 40);
    auto* levelLabel =
        Label(bar, "LevelText", "LEVEL 1", {-330, 55}, {340, 80}, 54, Palette::Gold, true);
    auto* pause = TextButton(bar, "PauseButton", "II", {430, 40}, {kMinTouch, kMinTouch},
                             Palette::Blue, {0.5f, 0.5f}, 60);

    // The progress counter lives on the canvas, which is active from the start: the bar itself
    // stays hidden until play starts, and the board reports its total when the level opens.
    // The level numbers beside the bar keep four digits at full size and shrink past that.
    auto* progress = canvas->AddComponent<LevelProgressBar>();
    progress->LevelProgress =
        Bar(bar, "LevelProgress", {-75, -55}, {650, 36}, Palette::Green, false);
    progress->previousLevelText =
        Label(bar, "PrevLevel", "", {-457, -55}, {105, 60}, 40, Palette::Light, true);
    progress->nextLevelText =
        Label(bar, "NextLevel", "", {303, -55}, {105, 60}, 40, Palette::Light, true);
    // "4 / 17": the count ends just before the slash and the total starts just after it.
    progress->objectsFinishedDisplay =
        Label(bar, "Done", "0", {-66, 55}, {100, 70}, 48, Palette::Light, true, TextAlign::Right);
    Label(bar, "Of", "/", {0, 55}, {28, 70}, 48, Palette::Light);
    progress->objectsTotalDisplay =
        Label(bar, "Total", "0", {66, 55}, {100, 70}, 48, Palette::Light, true, TextAlign::Left);
    for (jam::Text* t :
         {levelLabel, progress->previousLevelText.get(), progress->nextLevelText.get(),
          progress->objectsFinishedDisplay.get(), progress->objectsTotalDisplay.get()})
        t->bestFit = true;
    p.canvas = canvas;
    p.bar = bar;
    p.levelLabel = levelLabel;
    p.pause = pause;
}

// The countdown and the move counter in the bar, and the booster row along its top.
void BuildLimits(Parts& p) {
    Object* canvas = p.canvas;
    Object* bar = p.bar;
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
    auto* slotsBooster = jam::shell::BoosterButtons::Row(bar, canvas, tm, &timeBox->object());
    bar->SetActive(false);
    p.tm = tm;
    p.mm = mm;
    p.slotsBooster = slotsBooster;
}

// The confetti of a win.
void BuildConfetti(Parts& p) {
    Object* canvas = p.canvas;
    // Confetti: coloured flakes over the top of the board, as many as the graphics level shows.
    Object* confetti = &FullScreen(canvas, "Confetti")->object();
    const Color flakes[] = {Palette::Gold, Palette::Red, Palette::Green, Palette::Blue,
                            Palette::Orange};
    const int most = jam::shell::GraphicsQuality::Of(99).confettiFlakes;
    for (int i = 0; i < most; ++i) {
        const float x = static_cast<float>((i * 131) % 1000) - 500;
        const float y = 300 + static_cast<float>((i * 197) % 560) - (i >= 40 ? 400.f : 0.f);
        auto* f = Box(confetti, "Flake", {x, y}, {26, 14 + (i % 3) * 8.f}, flakes[i % 5], 4);
        f->raycastTarget = false;
        f->object().transform.localRotation =
            jam::Quat::Euler({0, 0, static_cast<float>((i * 37) % 180)});
    }
    confetti->AddComponent<jam::shell::ConfettiFlakes>();
    confetti->SetActive(false);
    p.confetti = confetti;
}

// The screens' canvas and the level flow's GameManager.
void BuildGameManager(Parts& p) {
    jam::Text* levelLabel = p.levelLabel;
    Object* bar = p.bar;
    Object* confetti = p.confetti;
    jam::Canvas* screens = MakeCanvas("ScreensCanvas", 20);
    Object* sc = &screens->object();

    auto* gmObj = Object::Create("GameManager");
    auto* gm = gmObj->AddComponent<GameManager>();
    gm->levelText = levelLabel;
    gm->GameplayUI = bar;
    gm->confetti = confetti;
    p.sc = sc;
    p.gm = gm;
    p.gmObj = gmObj;
}

// The completion screen with its coin payout, bonus needle and card gift.
void BuildCompletionScreen(Parts& p) {
    Object* sc = p.sc;
    GameManager* gm = p.gm;
    // Completion screen with the coin payout.
    Object* complete = Dialogue(sc, "GameCompleteScreen", "LEVEL COMPLETE", Palette::Green, 1300);
    auto* display = complete->AddComponent<GameCompleteDisplay>();
    display->LevelDisplay =
        Label(complete, "LevelDisplay", "", {0, 300}, {860, 90}, 56, Palette::Ink, true);
    Label(complete, "RewardCaption", "Reward", {-200, 140}, {360, 80}, 48, Palette::Ink);
    display->Reward = Label(complete, "Reward", "0", {200, 140}, {360, 90}, 64,
                            DarkenedAgainst(Palette::Orange, Palette::Panel), true);
    auto* balanceCoin = Circle(complete, "Coin", {-200, 0}, 80, Palette::Gold);
    display->TotalCoins =
        Label(complete, "TotalCoins", "0", {60, 0}, {400, 90}, 64, Palette::Ink, true);
    // The reward's coins rise from the reward and fly into the balance, which then counts up.
    Object* pile = &Node(complete, "CoinPile", {200, 140}, {300, 200})->object();
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>((i * 53) % 160) - 80;
        const float y = static_cast<float>((i * 37) % 100) - 50;
        auto* c = Circle(pile, "PileCoin", {x, y}, 56, Palette::Gold);
        c->raycastTarget = false;
        c->object().transform.localScale = {0, 0, 1};
        c->object().transform.localRotation =
            jam::Quat::Euler({0, 0, static_cast<float>((i * 41) % 60) - 30});
    }
    pile->SetActive(false);
    auto* payout = complete->AddComponent<CoinReward>();
    payout->pileOfCoins = pile;
    payout->counter = display->TotalCoins;
    payout->tragetPos = &balanceCoin->object();
    display->coinRewardAnimation = payout;
    // Stopping the needle multiplies the reward as a bonus on top.
    jam::shell::SpinnerScreens::BonusNeedle(complete, -170, payout, [] {
        auto* g = GameManager::Instance.get();
        return g ? g->LevelCompleteReward : 0;
    });
    Bind(WideButton(complete, "NextButton", "NEXT LEVEL", -380, Palette::Green), gm,
         [](GameManager& g) { g.NextLevelButtonPressed(); });
    Bind(WideButton(complete, "HomeButton", "HOME", -535, Palette::Grey), gm, GoHome);
    gm->GameCompleteScreen = complete;
    // Its showing is the game-complete ad event (and a completed level for the rating prompt).
    FadingView(complete, 0.25f, 0.2f)->OnShow.OnStartEvent.Event +=
        [] { ILevelAds::Current().ShowGameCompleteScreenAdd(); };
    jam::shell::SpinnerScreens::CardGiftScreen(sc, complete);
}

// The out-of-time, out-of-moves and waiting-slot fail screens and their continuations.
void BuildFailScreens(Parts& p) {
    Object* sc = p.sc;
    GameManager* gm = p.gm;
    TimeManager* tm = p.tm;
    MovesManager* mm = p.mm;
    game::boosters::GiveWaitingSlotsPowerManager* slotsBooster = p.slotsBooster;
    // The four fail screens.
    Object* outOfTime =
        Dialogue(sc, "GameFailScreenOutOfTime", "OUT OF TIME", Palette::Red, kFailPanelHeight);
    Label(outOfTime, "Message", "Continue with one more minute?", {0, 360}, {860, 90}, 46,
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
    SkipLevelButton(outOfTime, gm, -500);
    FailScreenView(outOfTime);
    gm->GameFailScreenOutOfTime = outOfTime;

    Object* outOfMoves =
        Dialogue(sc, "GameFailScreenOutOfMoves", "OUT OF MOVES", Palette::Red, kFailPanelHeight);
    Label(outOfMoves, "Message", "Continue with five more moves?", {0, 360}, {860, 90}, 46,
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
    SkipLevelButton(outOfMoves, gm, -500);
    FailScreenView(outOfMoves);
    gm->GameFailScreenOutOfMoves = outOfMoves;

    // The waiting-slot screens: while extra slots are left, the extra-slots booster offers
    // them (free use, coins, video) and play resumes; then a retry, home and skip.
    auto slotsScreen = [&](const std::string& name, const std::string& title,
                           const std::string& text, bool offer) {
        const float top = offer ? 480.f : 0.f;
        Object* s = Dialogue(sc, name, title, Palette::Red, offer ? 1560.f : 1100.f);
        Label(s, "Message", text, {0, 300 + top * 0.25f}, {860, 90}, 46, Palette::Ink);
        if (offer) jam::shell::BoosterButtons::SlotsOffer(s, slotsBooster, 280);
        Bind(WideButton(s, "Retry", "RETRY", 0 - top * 0.5f, Palette::Green), gm, Retry);
        Bind(WideButton(s, "Home", "HOME", -170 - top * 0.5f, Palette::Grey), gm, GoHome);
        SkipLevelButton(s, gm, -340 - top * 0.5f);
        FailScreenView(s);
        return s;
    };
    gm->GameFailScreenOutOfWaitingSlot = slotsScreen(
        "GameFailScreenOutOfWaitingSlot", "NO ROOM LEFT", "Every waiting slot is taken.", true);
    gm->GameFailScreenOutOfExtraWaitingSlots =
        slotsScreen("GameFailScreenOutOfExtraWaitingSlots", "NO ROOM LEFT",
                    "No more waiting slots can be added.", false);
    jam::Ref<Object> slotsFailRef(gm->GameFailScreenOutOfWaitingSlot.get());
    slotsBooster->OnExtraSlotsGiven += [slotsFailRef] {
        if (slotsFailRef) slotsFailRef->SetActive(false);
    };

    // After a continuation the fail screen goes and play resumes.
    jam::Ref<Object> outOfTimeRef(outOfTime), outOfMovesRef(outOfMoves);
    tm->OnExtraTimeGiven += [outOfTimeRef] {
        if (outOfTimeRef) outOfTimeRef->SetActive(false);
    };
    mm->OnExtraMovesGiven += [outOfMovesRef] {
        if (outOfMovesRef) outOfMovesRef->SetActive(false);
    };
}

// The pause screen and the leave confirmation.
void BuildPauseAndLeave(Parts& p) {
    Object* sc = p.sc;
    GameManager* gm = p.gm;
    jam::Button* pause = p.pause;
    // Leave confirmation: giving up costs a life.
    Object* leave = Dialogue(sc, "LeaveConfirmationScreen", "LEAVE LEVEL?", Palette::Orange, 1000);
    auto* leaveDisplay = leave->AddComponent<LeaveConfirmationDisplay>();
    Label(leave, "Message", "You will lose a life.", {0, 260}, {860, 80}, 48, Palette::Ink);
    Object* coinsRow = &Node(leave, "CoinsRow", {0, 130}, {860, 100})->object();
    leaveDisplay->coinsDisplayParent = coinsRow;
    Label(coinsRow, "Caption", "Coins of this level:", {-120, 0}, {560, 90}, 44, Palette::Ink);
    leaveDisplay->coinsDisplay =
        Label(coinsRow, "Coins", "0", {260, 0}, {200, 90}, 56, Palette::Orange, true);
    leaveDisplay->coinsDisplay->bestFit = true;
    leaveDisplay->coinsDisplayAlternative =
        Label(leave, "CoinsAlternative", "", {0, -440}, {860, 50}, 30, Palette::Grey);

    // Pause.
    Object* pauseScreen = Dialogue(sc, "GamePauseScreen", "PAUSED", Palette::Blue, 1000);
    gm->GamePauseScreen = pauseScreen;
    jam::Ref<Object> pauseRef(pauseScreen), leaveRef(leave);
    // The pause screen and the leave confirmation hold the pause while they are up.
    pauseScreen->AddComponent<jam::ui::PausingView>();
    leave->AddComponent<jam::ui::PausingView>();
    auto resume = [pauseRef] {
        if (pauseRef) pauseRef->SetActive(false);
    };
    pauseScreen->AddComponent<jam::ui::CloseOnBack>()->OnBack = resume;
    pause->onClick.Add([pauseRef] {
        auto* g = GameManager::Instance.get();
        if (!pauseRef || pauseRef->activeSelf() || (g && g->isAnyScreenActive())) return;
        pauseRef->SetActive(true);
        ILevelAds::Current().ShowGamePausedAdd();
    });
    // The pause screen hosts the icon ad the pause event may ask for, centred below its panel
    // (the view moves to this mark when it starts).
    Node(pauseScreen, "IconAdPosition", {0, -640}, {210, 210});
    jam::shell::AddAdInitializer()->IconAdGO = [pauseRef](Object*) {
        return jam::shell::BuildIconAdView(pauseRef.get());
    };
    WideButton(pauseScreen, "Resume", "RESUME", 200, Palette::Green)->onClick.Add(resume);
    Bind(WideButton(pauseScreen, "Restart", "RESTART", 30, Palette::Gold), gm, Retry);
    WideButton(pauseScreen, "Leave", "LEAVE LEVEL", -140, Palette::Red)
        ->onClick.Add([pauseRef, leaveRef] {
            if (pauseRef) pauseRef->SetActive(false);
            if (leaveRef) leaveRef->SetActive(true);
        });
    WideButton(leave, "GiveUp", "GIVE UP", -120, Palette::Red)
        ->onClick.Add([leaveDisplay = jam::Ref<LeaveConfirmationDisplay>(leaveDisplay)] {
            jam::ui::Pause::Clear();
            if (leaveDisplay) leaveDisplay->GiveUpButtonDidPressed();
            if (auto* g = GameManager::Instance.get()) GoHome(*g);
        });
    auto keepPlaying = [leaveRef, pauseRef] {
        if (leaveRef) leaveRef->SetActive(false);
        if (pauseRef) pauseRef->SetActive(true);
    };
    WideButton(leave, "KeepPlaying", "KEEP PLAYING", -290, Palette::Green)
        ->onClick.Add(keepPlaying);
    leave->AddComponent<jam::ui::CloseOnBack>()->OnBack = keepPlaying;
}

// The help screens: one for each help index a level kind registers, in index order.
void BuildHelpScreens(Parts& p) {
    Object* sc = p.sc;
    auto* help = Object::Create("HelpManager")->AddComponent<HelpManager>();
    game::RegisterBuiltInLevelKinds();
    std::map<int, const game::LevelHelp*> lessons;
    for (const game::LevelKind& kind : game::LevelKinds())
        if (kind.help.index >= 0) lessons[kind.help.index] = &kind.help;
    const int count = lessons.empty() ? 0 : lessons.rbegin()->first + 1;
    for (int i = 0; i < count; ++i) {
        auto it = lessons.find(i);
        if (it == lessons.end()) {
            help->HelpScreens.emplace_back();  // no kind teaches with this index
            continue;
        }
        const game::LevelHelp& lesson = *it->second;
        Object* s =
            Dialogue(sc, "HelpScreen" + std::to_string(i), lesson.title, Palette::Blue, 900);
        auto* body = Label(s, "Body", lesson.text, {0, 120}, {800, 300}, 50, Palette::Ink);
        body->wrap = true;
        if (lesson.picture != game::LevelHelp::Picture::None) {
            // The car lessons show what a swipe does.
            body->rectTransform()->anchoredPosition = {0, 150};
            body->rectTransform()->sizeDelta = {800, 240};
            HelpPicture(s, lesson.picture == game::LevelHelp::Picture::CarToVehicle);
        }
        WideButton(s, "GotIt", "GOT IT", -250, Palette::Green)->onClick.Add([] { CloseHelp(); });
        s->AddComponent<jam::ui::CloseOnBack>()->OnBack = [] { CloseHelp(); };
        auto* view = FadingView(s, 0.3f, 0.3f);
        view->OnHide.OnCompleteEvent.Event += [] {
            if (auto* h = HelpManager::Instance.get()) h->HelpDidHide();
        };
        help->HelpScreens.push_back(s);
    }
}

// The lives dialogues, the black cover and the back key.
void BuildCoverAndBackKey(Parts& p) {
    Object* sc = p.sc;
    GameManager* gm = p.gm;
    Object* gmObj = p.gmObj;
    // Retry with no life left opens the lives dialogue over the screens.
    jam::shell::LivesScreens::Dialogues(&MakeCanvas("LivesCanvas", 30)->object());

    // The black cover, above everything: it opens the scene and falls again only when asked.
    UIViewAnimationEvents* cover = CoverView("CoverCanvas");
    gm->BlackOut = cover;
    auto* gameplay = gmObj->AddComponent<GameplayManager>();
    gameplay->BlackOut = cover;

    // The back key: the topmost open view first, else the exit dialogue.
    auto* back = Object::Create("BackKey")->AddComponent<jam::shell::GamePlaySceneBackHandler>();
    back->ExitDialogue = jam::shell::GameplayExitDialogue;
    back->DialogueParent = sc;
}

}  // namespace

void Register(jam::SceneManager& scenes) {
    // The scene is assembled afresh each time this builder runs; the Scene argument is not needed.
    scenes.Register(SceneNames::Gameplay, [](jam::Scene&) { Build(); });
    SceneRouter::Use([](const std::string& name) { QELTSceneManager::LoadLevel(name); });
}

void Build() {
    Parts p;
    BuildCamera();
    BuildBar(p);
    BuildLimits(p);
    BuildConfetti(p);
    BuildGameManager(p);
    BuildCompletionScreen(p);
    BuildFailScreens(p);
    BuildPauseAndLeave(p);
    BuildHelpScreens(p);
    BuildCoverAndBackKey(p);
}

}  // namespace GameplayScene

}  // namespace jam::shell
