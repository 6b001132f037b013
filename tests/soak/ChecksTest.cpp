/*
 * Breaks the state of a running game on purpose and expects the soak check that guards it to say
 * so, in a known message. A test usually builds its scene or dialogues, picks a check by name with
 * Use, runs a while to show that the check stays silent, then spoils one thing and asks again. An
 * empty string from After means the rule holds; other text is the fault. StepAndCheck advances the
 * engine and passes After the shared StepInfo, while tests that must judge a state before the game
 * can react to it call After directly with the last StepInfo. Presses and back keys are only
 * reported to the check, not sent to the game as input.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/board/WaitingSlot.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/cars/CarBodies.h"
#include "game/cars/CarController.h"
#include "game/cars/Obstacle.h"
#include "game/flow/MovesManager.h"
#include "game/flow/TimeManager.h"
#include "game/flow/Timer.h"
#include "game/goods/DragObject.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "game/grid/PlayerController.h"
#include "game/look/ColorBlindMode.h"
#include "harness/GameTest.h"
#include "meta/progress/Progress.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Shape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/TestNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SceneNames.h"
#include "shell/UiKit.h"
#include "soak/Check.h"
#include "soak/Screen.h"
#include "ui/CloseOnBack.h"

namespace jam::test {
namespace {

using soak::Check;
using soak::StepInfo;
using ::testing::HasSubstr;

// Each invariant, alone, against the game: it holds while the game plays as it should, and it
// names the fault once the state it guards is broken.
class SoakChecksTest : public GameTest {
protected:
    // Call it once the state the check should start from is in place, since Begin runs here. The
    // chosen check is moved out of the list, so it outlives the loop while the others are
    // destroyed with the list.
    Check& Use(const std::string& name) {
        for (auto& c : soak::MakeChecks())
            if (c->name() == name) check_ = std::move(c);
        EXPECT_TRUE(check_) << name;
        check_->Begin();
        return *check_;
    }
    // Steps the engine and asks the check, as a soak session does after every step.
    std::string StepAndCheck(int presses = 0, bool back = false) {
        // The step comes first, so the check sees the state the frame left behind, together with
        // the time after that frame.
        Step();
        info_.step++;
        info_.time = engine().unscaledTime();
        // The three press counts are set alike: each press told to the check counts as one that
        // hit a button and was taken. The stall checks depend on this, as nothing is really
        // pressed.
        info_.presses = info_.buttonPresses = info_.pressesTaken = presses;
        info_.back = back;
        return check_->After(info_);
    }
    // Stops at the first fault, so a later silent step cannot overwrite its message. An empty
    // result means that each step of the whole span passed.
    std::string StepAndCheckFor(double seconds) {
        std::string broke;
        for (double t = 0; t < seconds && broke.empty(); t += kDt) broke = StepAndCheck();
        return broke;
    }
    void OpenLevel(int level) {
        meta::Progress::OpenLevel(level);
        // These keys are written before the scene opens, so it already finds them set to 1 when it
        // loads.
        for (int k = 0; k < 4; ++k) Prefs::SetInt("HelpShown" + std::to_string(k), 1);
        Open(shell::SceneNames::Gameplay, 2);
    }
    // Gives the first stack that holds a good, or null when there is no board or each stack is
    // empty; callers assert on it before use. The board keeps ownership of the stack.
    static game::goods::ObjectContainer* FirstStack() {
        auto* board = game::goods::GoodsGridCreator::Instance.get();
        if (!board) return nullptr;
        for (auto* shelf : board->Shelves())
            for (auto& c : shelf->ObjectContainers)
                if (c && !c->Objects.empty()) return c.get();
        return nullptr;
    }

    std::unique_ptr<Check> check_;
    // Not reset by Use or by a direct call to After, which therefore sees the step number, time
    // and presses of the latest step.
    StepInfo info_;
};

TEST_F(SoakChecksTest, SavedProgressChangesOnlyThroughItsCommandsAndTheLevelNeverGoesDown) {
    Use("progress-by-command");
    meta::Progress::AddCoins(50, "test");
    EXPECT_EQ(StepAndCheck(), "");
    Prefs::SetInt("TotalCoins", 999);
    // The raw write skips the progress commands, so it is the fault. The next step is silent
    // although the coins are still 999: a fault is reported once, and the new value becomes the
    // one to compare with.
    EXPECT_EQ(StepAndCheck(), "TotalCoins changed from 50 to 999 without a progress command");
    meta::Progress::OpenLevel(3, "test");
    EXPECT_EQ(StepAndCheck(), "");
    // Going through a command does not excuse this one: the level falls from 3 to 1, and that is a
    // fault of its own.
    meta::Progress::OpenLevel(1, "test");
    EXPECT_EQ(StepAndCheck(), "CurrentLevel went down from 3 to 1");
}

TEST_F(SoakChecksTest, CountsStayInRangeAndFreeUsesOnlyGoDown) {
    Use("counts-in-range");
    Prefs::SetInt("FreeHammers", 3);
    EXPECT_EQ(StepAndCheck(), "");
    Prefs::SetInt("FreeHammers", 2);
    EXPECT_EQ(StepAndCheck(), "");
    // From 3 to 2 is a use spent and passes; from 2 to 4 is a rise and is reported. The following
    // step no longer mentions it, because values are compared with those of the step before.
    Prefs::SetInt("FreeHammers", 4);
    EXPECT_EQ(StepAndCheck(), "FreeHammers went up from 2 to 4");
    Prefs::SetInt("Lives", -1);
    EXPECT_EQ(StepAndCheck(), "Lives is -1");
    // Lives goes back into range first, so that the diamonds are the only count left to report and
    // the exact message can match.
    Prefs::SetInt("Lives", 3);
    Prefs::SetInt("TotalDiamonds", -5);
    EXPECT_EQ(StepAndCheck(), "TotalDiamonds is -5");
}

TEST_F(SoakChecksTest, AGoodTakenOutOfEveryStackIsFound) {
    OpenLevel(0);
    Use("goods-one-place");
    EXPECT_EQ(StepAndCheckFor(1), "");
    auto* stack = FirstStack();
    ASSERT_TRUE(stack);
    // The name is read before the good leaves the list, since the expected message needs it and
    // the stack no longer leads to it afterwards. Erasing only drops the entry; the object itself
    // stays in the scene, which is what makes it a lost good and not a vanished one.
    const std::string name = stack->Objects.front()->gameObject().name;
    stack->Objects.erase(stack->Objects.begin());
    EXPECT_EQ(StepAndCheck(), name + " (resting) is in no stack");
}

TEST_F(SoakChecksTest, AGoodThatVanishesIsFound) {
    OpenLevel(0);
    Use("goods-conserved");
    EXPECT_EQ(StepAndCheckFor(1), "");
    auto* stack = FirstStack();
    ASSERT_TRUE(stack);
    // Here the object itself goes, so the goods no longer add up to what the level started with.
    Object::Destroy(&stack->Objects.back()->gameObject());
    EXPECT_THAT(StepAndCheck(), HasSubstr("differ from its start"));
}

TEST_F(SoakChecksTest, AWaitingSlotTakenByNobodyIsFound) {
    OpenLevel(0);
    Use("seats-match");
    EXPECT_EQ(StepAndCheckFor(1), "");
    auto* w = game::board::WaitingSlotsManager::Instance.get();
    ASSERT_TRUE(w && !w->waitingSlots.empty());
    // Marks the slot as taken without seating anyone. The message counts slots from 1, so the
    // front of the list is slot 1.
    w->waitingSlots.front()->DidOccupied();
    EXPECT_EQ(StepAndCheck(), "waiting slot 1 is occupied, but nobody sits there");
}

TEST_F(SoakChecksTest, MovesBelowZeroAreFound) {
    OpenLevel(5);  // a move budget
    Use("moves-within-budget");
    auto* mm = game::flow::MovesManager::Instance.get();
    ASSERT_TRUE(mm);
    EXPECT_EQ(StepAndCheckFor(0.5), "");
    mm->MovesRemaining = -1;
    EXPECT_EQ(StepAndCheck(), "the moves left went below zero (-1)");
}

TEST_F(SoakChecksTest, ACountdownRunningWhileFrozenIsFound) {
    OpenLevel(9);
    Use("countdown-frozen");
    auto* tm = game::flow::TimeManager::Instance.get();
    ASSERT_TRUE(tm && tm->timer);
    tm->FreezeTimeForSeconds(10);
    // One second is well inside the ten of the freeze, so the countdown must still be frozen when
    // it is changed below; the assertion confirms it.
    EXPECT_EQ(StepAndCheckFor(1), "");
    ASSERT_TRUE(tm->timeFreezed);
    tm->timer->timer -= 2;
    // Asked without another step, so the 2 taken off by hand is the only change to the countdown
    // since the last look.
    EXPECT_THAT(check_->After(info_), HasSubstr("while frozen"));
}

TEST_F(SoakChecksTest, AFreeUseSpentForNothingIsFound) {
    OpenLevel(5);
    Use("booster-spent-on-effect");
    EXPECT_EQ(StepAndCheckFor(1), "");
    const int left = Prefs::GetInt("FreeHammers");
    // With none left, the line below would write a negative count, which is a different fault from
    // a use spent for nothing.
    ASSERT_GT(left, 0);
    Prefs::SetInt("FreeHammers", left - 1);
    // The count drops with no booster used. The report need not come in the very step of the
    // spending, so the check gets two seconds to make it.
    EXPECT_THAT(StepAndCheckFor(2), HasSubstr("FreeHammers was spent at"));
}

TEST_F(SoakChecksTest, ASymbolTurnedAfterItsUprightCorrectionIsFound) {
    game::look::ColorBlindMode::Set(true);
    Object* piece = Object::Create("Piece");
    game::look::AddSymbol(piece, game::look::PlayColor::Red, {0, 1, 0}, 10, 5);
    Use("symbols-upright");
    piece->transform.localRotation = Quat::Euler({0, 90, 0});
    EXPECT_EQ(StepAndCheckFor(0.5), "");
    // Turned after the frame's updates, as a tween that runs late would: still drawn upright.
    piece->GetChild(0)->transform.SetRotation(Quat::Euler({0, 45, 0}));
    EXPECT_EQ(check_->After(info_), "");
    // A symbol whose sprite is not drawn upright shows the turn.
    piece->GetChild(0)->GetComponent<SpriteRenderer>()->upright = false;
    // The turn is set as a world rotation, so the 90 degrees of the piece do not add to it: the
    // check reports 45, not 135.
    EXPECT_EQ(check_->After(info_), "the symbol on Piece is turned 45 degrees from upright");
}

TEST_F(SoakChecksTest, ATextRunningPastItsBoxIsFound) {
    Canvas* canvas = shell::UiKit::MakeCanvas("Labels", 10);
    Text* label = shell::UiKit::Label(&canvas->object(), "Balance", "12", {0, 0}, {300, 80}, 48,
                                      Color::White());
    Use("text-in-box");
    EXPECT_EQ(StepAndCheckFor(1.5), "");
    // Fourteen glyphs in a box 300 wide leave about 21 for each, less than half the font size of
    // 48, while the two of the first text fit with ease.
    label->text = "12345678901234";
    const std::string broke = StepAndCheckFor(1.5);
    EXPECT_THAT(broke, HasSubstr("the glyphs of \"12345678901234\" run "));
    EXPECT_THAT(broke, HasSubstr(" px past its box"));
}

TEST_F(SoakChecksTest, ADialogueWithNoWayOutIsFound) {
    Canvas* canvas = shell::UiKit::MakeCanvas("Dialogues", 10);
    Object* stuck = shell::UiKit::Dialogue(&canvas->object(), "Stuck", "STUCK", Color::Black());
    Object* closable = shell::UiKit::Dialogue(&canvas->object(), "Closable", "OK", Color::Black());
    closable->AddComponent<ui::CloseOnBack>();
    closable->SetActive(true);
    Use("dialogue-closable");
    // Four seconds outlast the limit of 3 s, so silence here shows that the back key counts as a
    // way out, not that time was too short.
    EXPECT_EQ(StepAndCheckFor(4), "");
    // Hidden before the other is shown, so only the dialogue with no way out is up while the limit
    // runs.
    closable->SetActive(false);
    stuck->SetActive(true);
    EXPECT_EQ(StepAndCheckFor(4),
              "Stuck has been up for 3 s with no button to press and no back key to close it");
}

TEST_F(SoakChecksTest, TwoDialoguesThatBothTakePressesAreFound) {
    Canvas* canvas = shell::UiKit::MakeCanvas("Dialogues", 10);
    Object* below = shell::UiKit::Dialogue(&canvas->object(), "Below", "BELOW", Color::Black());
    shell::UiKit::TextButton(below, "BelowButton", "A", {-200, -200}, {200, 120}, Color::White());
    Object* above = shell::UiKit::Dialogue(&canvas->object(), "Above", "ABOVE", Color::Black());
    shell::UiKit::TextButton(above, "AboveButton", "B", {200, -200}, {200, 120}, Color::White());
    below->SetActive(true);
    above->SetActive(true);
    Use("one-dialogue-takes-input");
    // The one above covers the one below with its backdrop.
    EXPECT_EQ(StepAndCheckFor(0.5), "");
    // Takes the cover away but leaves the button of the upper dialogue able to take presses. The
    // two buttons span -300 to -100 and 100 to 300 across, so they do not hide each other and both
    // dialogues can now be pressed.
    for (Image* i : above->GetComponentsInChildren<Image>(true))
        if (!i->GetComponent<Button>()) i->raycastTarget = false;
    EXPECT_EQ(StepAndCheck(), "presses reach the buttons of Below, Above at once");
}

TEST_F(SoakChecksTest, TheBackKeyClosingADialogueUnderAnotherIsFoundButNotAScenesEnd) {
    auto stacked = [] {
        Canvas* canvas = shell::UiKit::MakeCanvas("Dialogues", 10);
        Object* below = shell::UiKit::Dialogue(&canvas->object(), "Below", "BELOW", Color::Black());
        Object* above = shell::UiKit::Dialogue(&canvas->object(), "Above", "ABOVE", Color::Black());
        shell::UiKit::TextButton(above, "AboveButton", "B", {200, -200}, {200, 120},
                                 Color::White());
        below->SetActive(true);
        above->SetActive(true);
        return below;
    };
    Open(shell::SceneNames::MainMenu);
    Use("one-dialogue-takes-input");
    Object* below = stacked();
    EXPECT_EQ(StepAndCheckFor(0.5), "");
    // Hides the lower dialogue by hand, and the next step is reported as one with a back key. The
    // upper one is still up, so the key seems to have closed the wrong dialogue.
    below->SetActive(false);
    EXPECT_EQ(StepAndCheck(1, true), "the back key closed Below under Above");
    // The scene ends in the step of a back key: its dialogues go with it.
    stacked();
    // Lets the check see the new pair as up before the scene goes, otherwise their disappearance
    // would mean nothing to it.
    EXPECT_EQ(StepAndCheckFor(0.5), "");
    engine().scenes().LoadScene(shell::SceneNames::Gameplay);
    std::string broke;
    // The scene change may take more than one step, so each of up to five is reported as a back
    // key step; the dialogues then vanish in one of them whichever it is.
    for (int i = 0; i < 5 && broke.empty(); ++i) broke = StepAndCheck(1, true);
    EXPECT_EQ(broke, "");
    // Shows that the scene did change within those steps; without it, the silence above would
    // prove nothing.
    EXPECT_EQ(Active(), shell::SceneNames::Gameplay);
}

TEST_F(SoakChecksTest, AScreenThatChangesUnderAFullScreenAdOnAPressIsFound) {
    auto net = std::make_shared<sdk::TestNetwork>();
    sdk::Sdks().SetMediation(net);
    std::shared_ptr<sdk::InterstitialAd> ad;
    net->LoadInterstitialAd("jam-app-pub-4210000000000017/2000000002", {},
                            [&](auto a, auto) { ad = a; });
    // Gives the load time to finish. The callback fills the local ad by reference, so the ad must
    // have arrived before the test goes on.
    StepSeconds(1);
    ASSERT_TRUE(ad);
    Canvas* canvas = shell::UiKit::MakeCanvas("Dialogues", 10);
    Object* under = shell::UiKit::Dialogue(&canvas->object(), "Under", "UNDER", Color::Black());
    Use("ad-takes-input");
    ad->Show();
    // A step with no press lets the check see the screen with the ad over it, as the state to
    // compare later ones with.
    EXPECT_EQ(StepAndCheck(), "");
    ASSERT_TRUE(net->overlayShown());
    EXPECT_EQ(StepAndCheck(1, true), "");  // the ad took the key: nothing changed
    // Stands in for a back key that got through the ad: the dialogue beneath opens, and the step
    // is reported as having a back key.
    under->SetActive(true);
    EXPECT_THAT(StepAndCheck(1, true), HasSubstr("the back key reached the screen under"));
}

TEST_F(SoakChecksTest, ALevelThatTakesPressesAndMakesNoProgressIsAStall) {
    OpenLevel(0);
    Use("level-stall");
    std::string broke;
    // Nothing pressed: waiting is no stall.
    for (double t = 0; t < 100 && broke.empty(); t += kDt) broke = StepAndCheck();
    EXPECT_EQ(broke, "");
    ASSERT_TRUE(soak::LevelInPlay());
    // A press is reported at frame 0 and every 300 frames after it, at most 24 in 7200 frames.
    // None reaches the game, so the level cannot progress through them, and the loop ends at the
    // first fault.
    for (int frame = 0; frame < 120 * 60 && broke.empty(); ++frame)
        broke = StepAndCheck(frame % 300 == 0 ? 1 : 0);
    EXPECT_THAT(broke, HasSubstr("the level made no progress for "));
}

TEST_F(SoakChecksTest, AMenuThatTakesButtonPressesAndNeverChangesIsAStall) {
    Open(shell::SceneNames::MainMenu);
    Use("game-stall");
    std::string broke;
    // At 60 frames a second this allows 200 s, a little more than the 180 s of the message, with a
    // press reported every 600 frames.
    for (int frame = 0; frame < 200 * 60 && broke.empty(); ++frame)
        broke = StepAndCheck(frame % 600 == 0 ? 1 : 0);
    EXPECT_THAT(broke, HasSubstr("the game made no progress for 180 s while"));
}

TEST_F(SoakChecksTest, APassengerThatVanishesIsFound) {
    OpenLevel(4);  // a grid level
    Use("cars-and-passengers-conserved");
    EXPECT_EQ(StepAndCheckFor(1), "");
    auto people = Object::FindComponents<game::grid::PlayerController>();
    ASSERT_FALSE(people.empty());
    // Removed behind the game's back after a silent second, so the people no longer match those
    // the level started with.
    Object::Destroy(&people.front()->gameObject());
    EXPECT_THAT(StepAndCheck(), HasSubstr("differ from its start"));
}

TEST_F(SoakChecksTest, CarBodiesOverlappingBeyondATenthOfACarAreFound) {
    OpenLevel(6);
    Use("car-bodies-apart");
    EXPECT_EQ(StepAndCheckFor(0.5), "");
    auto cars = Object::FindComponents<game::cars::CarController>();
    ASSERT_GE(cars.size(), 2u);
    auto* a = cars[0];
    auto* b = cars[1];
    const auto* box = a->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    const Shape s = box->WorldShape();
    // b lies along a, its side brushing a's side by 4 % of a's width, then by half of it.
    b->transform().SetRotation(a->transform().rotation());
    // The sideways axis of the car, turned by its yaw: a yaw of 0 gives (1, 0, 0) and a yaw of 90
    // degrees gives (0, 0, -1).
    const Vec3 side{s.cosYaw, 0, -s.sinYaw};
    // The full width is 2 * half.x. For cars equally wide, centres 0.96 of a width apart overlap
    // by 0.04, under the tenth that is allowed; the later move to half.x, half a width, leaves an
    // overlap of 0.5.
    b->transform().SetPosition(a->transform().position() + side * (2 * s.half.x * 0.96f));
    EXPECT_FALSE(game::cars::OverlappingCarBodies().empty());  // the bodies do touch
    // No step is taken after either move, so the game cannot shift the cars before the check looks
    // at them.
    EXPECT_EQ(check_->After(info_), "");
    b->transform().SetPosition(a->transform().position() + side * (s.half.x));
    EXPECT_THAT(check_->After(info_), HasSubstr("overlap"));
}

TEST_F(SoakChecksTest, ACarOnItsRoadThatTouchesAWallIsFound) {
    OpenLevel(10);  // walls at the lot's corners
    Use("car-road-clear");
    EXPECT_EQ(StepAndCheckFor(0.5), "");
    auto cars = Object::FindComponents<game::cars::CarController>();
    auto walls = Object::FindComponents<game::cars::Obstacle>();
    ASSERT_FALSE(cars.empty());
    ASSERT_FALSE(walls.empty());
    // Set by hand so that the car counts as on its road without being driven out of the lot. It is
    // then put right on a wall and judged before another frame can move it.
    cars.front()->_isSplineFollow = true;
    cars.front()->transform().SetPosition(walls.front()->transform().position());
    EXPECT_THAT(check_->After(info_), HasSubstr("runs over"));
}

}  // namespace
}  // namespace jam::test
