/*
 * Puts together in code the objects the level flow needs and wires them into its managers field by
 * field. The constructor reroutes scene loads into a list, so a test can check the requested name
 * while its own scene stays up. BuildScene registers the test levels and then creates everything
 * between BeginBuild and EndBuild; the level itself opens in the first Step, which leaves a test
 * time to change manager fields in between. What the tests read later is kept in the fixture's Ref
 * fields.
 */
#include "game/flow/FlowFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using jam::ui::AnimationMethod;
using jam::ui::UIAnimationEvent;
using jam::ui::UIViewAnimationEvents;
using jam::ui::UIViewStartBehavior;

using jam::game::flow::GameCompleteDisplay;
using jam::game::flow::HelpManager;
using jam::meta::CoinReward;
namespace Managers = jam::game::flow::Managers;
using jam::game::flow::MovesManager;
using jam::game::flow::SceneRouter;
using jam::game::flow::TimeManager;
using jam::game::flow::Timer;

namespace jam::test {

namespace {
UIViewAnimationEvents* FadingView(Object* o, float seconds) {
    o->AddComponent<CanvasGroup>();
    auto* view = o->AddComponent<UIViewAnimationEvents>();
    view->StartBehavior = UIViewStartBehavior::DoNothing;
    for (UIAnimationEvent* a : {&view->OnShow, &view->OnHide}) {
        a->Time = seconds;
        a->IgnoreTimeScale = true;
        a->Fade.enabled = true;
        a->Fade.Alpha = 0;
    }
    // The Alpha of 0 is where the show starts, so the view comes up out of transparency. Without
    // this line both events would carry the same settings.
    view->OnShow.Fade.Method = AnimationMethod::From;
    return view;
}
}  // namespace

FlowTest::FlowTest() {
    // The load is only noted, so the manager outlives it and a test can press Home and then Next
    // in the same scene.
    SceneRouter::Use([this](const std::string& name) { loads_.push_back(name); });
}

void FlowTest::BuildScene(const TestLevelSpec& spec, int helpScreens) {
    // missingTemplate_ is read here, so a test sets it before the scene is built; its default of
    // -1 matches no template number.
    RegisterTestLevels(spec, missingTemplate_);
    engine().BeginBuild();
    auto screen = [](const std::string& name) {
        Object* o = Object::Create(name);
        // Screens start hidden, so a test that finds one active knows the flow opened it.
        o->SetActive(false);
        return o;
    };

    Object* limits = Object::Create("Limits");
    Object* timeObject = Object::Create("Time", limits);
    timeText_ = timeObject->AddComponent<Text>();
    auto* slider = Object::Create("TimeSlider", timeObject)->AddComponent<Slider>();
    Object* warning = Object::Create("LessTime", timeObject);
    warning->AddComponent<Image>();
    Object* tmObj = Object::Create("TimeManager", limits);
    auto* timer = tmObj->AddComponent<Timer>();
    // The countdown has to wait for the first move or for a help screen to close, so the timer
    // must not start by itself.
    timer->autoStart = false;
    auto* tm = tmObj->AddComponent<TimeManager>();
    tm->TimeObject = timeObject;
    tm->TimeText = timeText_.get();
    tm->TimeSlider = slider;
    tm->LessTimeRemainingObject = warning;
    // The limits rise and pair with the colours by position: 5 with red, 10 with orange, 20 with
    // yellow.
    tm->LessTimeRemainingSecondsAsscending = {5, 10, 20};
    tm->LessTimeRemainingObjectColor = {Color::Rgb(0xff0000), Color::Rgb(0xff8800),
                                        Color::Rgb(0xffff00)};
    tmRef_ = tm;
    timerRef_ = timer;

    Object* movesObject = Object::Create("Moves", limits);
    movesText_ = movesObject->AddComponent<Text>();
    Object* movesWarning = Object::Create("LessMoves", movesObject);
    movesWarning->AddComponent<Image>();
    auto* mm = Object::Create("MovesManager", limits)->AddComponent<MovesManager>();
    mm->MovesObject = movesObject;
    mm->MovesText = movesText_.get();
    mm->LessMovesRemainingObject = movesWarning;
    mm->LessMovesRemainingSecondsAsscending = {3, 10};
    mm->LessMovesRemainingObjectColor = {Color::Rgb(0xff0000), Color::Rgb(0xffff00)};
    mmRef_ = mm;

    // With 0 screens there is no HelpManager at all, which the tests use for a help index that
    // nothing can serve.
    if (helpScreens > 0) {
        auto* help = Object::Create("Help")->AddComponent<HelpManager>();
        for (int i = 0; i < helpScreens; ++i) {
            Object* s = screen("HelpScreen" + std::to_string(i));
            auto* view = FadingView(s, 0.25f);
            // Play starts from this call, once the fade is over. The manager is looked up when the
            // event fires, so nothing happens if it is gone by then.
            view->OnHide.OnCompleteEvent.Event += [] {
                if (auto* h = HelpManager::Instance.get()) h->HelpDidHide();
            };
            help->HelpScreens.push_back(s);
        }
    }

    Object* gmObj = Object::Create("GameManager");
    auto* gm = gmObj->AddComponent<Managers::GameManager>();
    gm->confetti = screen("Confetti");
    gm->GamePauseScreen = screen("PauseScreen");
    Object* complete = screen("GameCompleteScreen");
    auto* display = complete->AddComponent<GameCompleteDisplay>();
    display->Reward = Object::Create("Reward", complete)->AddComponent<Text>();
    display->TotalCoins = Object::Create("TotalCoins", complete)->AddComponent<Text>();
    display->LevelDisplay = Object::Create("LevelDisplay", complete)->AddComponent<Text>();
    Object* pile = Object::Create("CoinPile", complete);
    for (int i = 0; i < 3; ++i) Object::Create("Coin", pile);
    pile->SetActive(false);
    auto* payout = complete->AddComponent<CoinReward>();
    payout->pileOfCoins = pile;
    // The payout counts in the same label the display fills, so the label first shows the old sum
    // and then climbs, as from 100 to 142 in the win test.
    payout->counter = display->TotalCoins;
    payout->speed = 4;
    display->coinRewardAnimation = payout;
    displayRef_ = display;
    gm->GameCompleteScreen = complete;
    gm->GameFailScreenOutOfMoves = screen("OutOfMoves");
    gm->GameFailScreenOutOfTime = screen("OutOfTime");
    gm->GameFailScreenOutOfWaitingSlot = screen("OutOfWaitingSlot");
    gm->GameFailScreenOutOfExtraWaitingSlots = screen("OutOfExtraWaitingSlots");
    gm->GameplayUI = screen("GameplayUI");
    levelLabel_ = Object::Create("LevelText")->AddComponent<Text>();
    gm->levelText = levelLabel_.get();
    Object* black = screen("BlackOut");
    gm->BlackOut = FadingView(black, 0.4f);
    engine().EndBuild();
}

}  // namespace jam::test
