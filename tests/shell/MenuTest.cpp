/*
 * Tests the menu, level selection, store return and prompt logic by writing saved prefs, opening a
 * scene or building a few objects by hand, stepping frames, and reading back texts, visibility,
 * prefs and log lines. Tests on MenuTest run whole scenes and act through taps, keys and game
 * events; those on LevelListTest put single components on bare objects and call them directly. The
 * saved prefs are the state both halves share, and a test writes them ahead of the scene, build or
 * event that is to read them. CurrentLevel and SelectedLevel count from 0 while labels and levelNo
 * count from 1, so a saved 7 means that level 8 is the one to play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdInitializer.h"
#include "ads/MediationManager.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "harness/GameTest.h"
#include "platform/core/Object.h"
#include "platform/device/Device.h"
#include "platform/device/WallClock.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/Game.h"
#include "shell/LevelSelection.h"
#include "shell/SceneNames.h"
#include "shell/SelectionControls.h"
#include "shell/StoreSceneHandlers.h"

using jam::game::flow::EventManager;

namespace SceneNames = jam::shell::SceneNames;

namespace jam::test {
namespace {

using shell::LevelSelectionDisplay;
using State = LevelSelectionDisplay::State;

class MenuTest : public GameTest {
protected:
    // Collects the badges in child order, so index i belongs to level i + 1. When the path finds
    // nothing the vector is empty, which is why callers assert the size before they index into it.
    std::vector<LevelSelectionDisplay*> Badges() {
        std::vector<LevelSelectionDisplay*> out;
        Object* parent = At("LevelList/Content/Levels");
        for (int i = 0; parent && i < parent->childCount(); ++i)
            out.push_back(parent->GetChild(i)->GetComponent<LevelSelectionDisplay>());
        return out;
    }
};

// The saved count doubles as the number of the level before: 7 gives 7, 8, 9. With 0 saved there
// is no earlier level, so the left badge is hidden, yet its text is still filled in as "0".
TEST_F(MenuTest, TheLevelStripShowsTheLevelBeforeTheOneToPlayAndTheOneAfter) {
    struct Case {
        int saved;
        const char *prev, *current, *next;
        bool prevShown;
    } cases[] = {{0, "0", "1", "2", false}, {7, "7", "8", "9", true}};
    for (const Case& c : cases) {
        // Written before the scene opens, so the strip is filled from this case's value and not
        // the previous one's.
        Prefs::SetInt("CurrentLevel", c.saved);
        Open(SceneNames::MainMenu);
        EXPECT_EQ(TextAt("LevelStrip/PrevLevel/Number"), c.prev);
        EXPECT_EQ(TextAt("LevelStrip/LevelToPlay/Number"), c.current);
        EXPECT_EQ(TextAt("LevelStrip/NextLevel/Number"), c.next);
        EXPECT_EQ(Shown("LevelStrip/PrevLevel"), c.prevShown) << c.saved;
    }
}

// Collects the visits that showed the dialogue and compares the whole list, so a prompt on a wrong
// visit fails as surely as a missing one.
TEST_F(MenuTest, TheRatingDialogueShowsOnTheSecondFourthSeventhAndTenthVisitOfARun) {
    std::vector<int> shownOn;
    for (int visit = 1; visit <= 10; ++visit) {
        Open(SceneNames::MainMenu);
        if (Shown("RateUsDialogue")) shownOn.push_back(visit);
    }
    // The last visit of the loop is a showing one, so the dialogue is still open for the tap that
    // follows.
    EXPECT_EQ(shownOn, (std::vector<int>{2, 4, 7, 10}));
    // Not now closes it and the menu works again.
    Tap(At("RateUsDialogue/NotNow"));
    EXPECT_FALSE(Shown("RateUsDialogue"));
}

// After the third win an interstitial, the rating prompt and the card gift are all due: they
// come one at a time, each once the one before has gone.
TEST_F(MenuTest, TheAdTheRatingPromptAndTheCardGiftOfAWinComeOneAtATime) {
    Prefs::SetInt("CurrentLevel", 2);  // the third level: a card gift when it is won
    Prefs::SetInt("GameComplete", 2);  // and the rating prompt's third completed level
    // The key ends in the level's index, 2 for the third level. Setting it marks that level's help
    // as already seen, which leaves the ad and the two prompts as the screens under test.
    Prefs::SetInt("HelpShown2", 1);
    Open(SceneNames::Gameplay, 2);
    EventManager::InvokeOnGameWin();
    StepSeconds(1);
    ASSERT_TRUE(ads::MediationManager::AnyFullScreenAdShowing());
    // Two more seconds with the ad still up show that the prompts wait for it to close and not for
    // a delay to run out.
    StepSeconds(2);
    EXPECT_FALSE(Shown("RatingDialogue"));
    EXPECT_FALSE(Shown("RandomCardScreen"));

    GetInput().PushKey(Key::Escape, true);  // the phone's back key closes the ad
    // A frame runs between press and release, so the game gets to see the key down before it goes
    // up.
    Step();
    GetInput().PushKey(Key::Escape, false);
    StepSeconds(0.5);
    ASSERT_FALSE(ads::MediationManager::AnyFullScreenAdShowing());
    EXPECT_TRUE(Shown("RatingDialogue"));
    // The same wait again, now with the rating prompt open: the card gift must hold until that
    // prompt is closed.
    StepSeconds(2);
    EXPECT_FALSE(Shown("RandomCardScreen"));

    Tap(At("RatingDialogue/NotNow"));
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("RatingDialogue"));
    EXPECT_TRUE(Shown("RandomCardScreen"));
}

// Rating from the visit prompt, the rating prompt's stars or the menu's RATE stops every prompt:
// none is shown again, though each still counts as it did.
TEST_F(MenuTest, OncePlayersHaveRatedNoPromptAsksThemAgain) {
    Open(SceneNames::MainMenu);
    Open(SceneNames::MainMenu);  // the second visit brings the visit prompt
    ASSERT_TRUE(Shown("RateUsDialogue"));
    EXPECT_EQ(TextAt("RateUsDialogue/Title"), "Having fun?");
    // The count is compared with its earlier value, so the check does not depend on what was
    // opened before.
    const size_t before = Device::OpenedURLs().size();
    Tap(At("RateUsDialogue/Rate"));
    Step();
    EXPECT_EQ(Device::OpenedURLs().size(), before + 1);
    EXPECT_EQ(Prefs::GetInt("RatingSystemDisabled"), 1);
    // The range takes in visits 4 and 7, which would bring the prompt to a player who had not
    // rated.
    for (int visit = 3; visit <= 7; ++visit) {
        Open(SceneNames::MainMenu);
        EXPECT_FALSE(Shown("RateUsDialogue")) << visit;
    }
    // With 2 stored, the event makes the third completed level, the one that is due a prompt. The
    // prompt stays away, but the counter still goes back to 0, so counting goes on after a rating.
    Prefs::SetInt("GameComplete", 2);
    ads::AdInitializer::RaiseRatingEvent("GameComplete");
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("RatingDialogue"));
    EXPECT_EQ(Prefs::GetInt("GameComplete"), 0);
}

// Starts from 2 completed levels so that one event is enough to bring the prompt, then rates
// through a star and checks the store link, the closed dialogue and the pref that stops later
// prompts.
TEST_F(MenuTest, TheRatingPromptsStarsRateAndItsTitleIsNotTheVisitPrompts) {
    Prefs::SetInt("GameComplete", 2);
    Open(SceneNames::MainMenu);
    ads::AdInitializer::RaiseRatingEvent("GameComplete");
    StepSeconds(0.5);
    ASSERT_TRUE(Shown("RatingDialogue"));
    EXPECT_EQ(TextAt("RatingDialogue/Title"), "Enjoying Jamboree?");
    const size_t before = Device::OpenedURLs().size();
    Tap(At("RatingDialogue/Star4"));
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("RatingDialogue"));
    ASSERT_EQ(Device::OpenedURLs().size(), before + 1);
    // A search with rfind limited to position 0 is a starts-with test, so the app id after the
    // prefix is left open.
    EXPECT_EQ(Device::OpenedURLs().back().rfind("market://details?id=", 0), 0u);
    EXPECT_EQ(Prefs::GetInt("RatingSystemDisabled"), 1);
}

TEST_F(MenuTest, ASecondTapOnPlayWhileTheCoverFallsDoesNothing) {
    Open(SceneNames::MainMenu);
    // Drops the lines logged while the menu opened, so the count at the end covers the two taps
    // alone.
    log_.Clear();
    Object* play = Object::Find("Play");
    Tap(play);
    // Ten frames in, the menu is still the active scene and the button still exists, so the second
    // tap lands during the transition.
    Step(10);
    Tap(play);
    std::vector<std::string> scenes{Active()};
    // Looks at the active scene after each frame for eight seconds and notes it when it changes. A
    // second load started by the extra tap would add entries after Gameplay and break the
    // comparison.
    for (double t = 0; t < 8; t += kDt) {
        Step();
        if (Active() != scenes.back()) scenes.push_back(Active());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{SceneNames::MainMenu, SceneNames::Loading,
                                                SceneNames::Gameplay}));
    EXPECT_EQ(log_.Count("Trying To Show AdPlayButtonPress"), 1) << log_.Joined();
}

// No pref is written first, so the missing CurrentLevel has to act as 0: level 1 is current and
// the other 49 are locked.
TEST_F(MenuTest, AFreshInstallShowsTheFirstLevelToPlayAndEveryOtherLocked) {
    Open(SceneNames::LevelSelection);
    auto badges = Badges();
    ASSERT_EQ(badges.size(), 50u);  // one per level of the gameplay settings
    EXPECT_EQ(Prefs::GetInt("TotalLevels"), 50);
    EXPECT_EQ(badges[0]->state(), State::Current);
    for (size_t i = 1; i < badges.size(); ++i) EXPECT_EQ(badges[i]->state(), State::Locked) << i;
    EXPECT_EQ(TextAt("LevelList/Content/Levels/Level 2/Locked/Number"), "2");

    // A locked level does not open; the current one does.
    Tap(&badges[1]->gameObject());
    // Gives a wrongly started scene change time to show before the active scene is checked.
    StepSeconds(1);
    EXPECT_EQ(Active(), SceneNames::LevelSelection);
    Tap(&badges[0]->gameObject());
    EXPECT_TRUE(ReachScene(SceneNames::Gameplay));
}

// With 3 saved, levels 1 to 3 are completed and level 4 is current. Replaying level 2 stores
// SelectedLevel 1, and its win must leave CurrentLevel at 3 and not set it back to 2.
TEST_F(MenuTest, PickingACompletedLevelPlaysItAndItsWinKeepsTheLevelReached) {
    Prefs::SetInt("CurrentLevel", 3);
    Open(SceneNames::LevelSelection);
    auto badges = Badges();
    ASSERT_GE(badges.size(), 5u);
    EXPECT_EQ(badges[2]->state(), State::Completed);
    EXPECT_EQ(badges[3]->state(), State::Current);
    // The level reached is in view.
    auto* view = Object::Find("LevelList")->GetComponent<RectTransform>();
    // The badge's centre has to lie inside the list's screen rectangle, which proves that the list
    // scrolled to it; a badge merely existing further down would not pass.
    EXPECT_TRUE(view->GetScreenRect().Contains(ScreenCenter(&badges[3]->gameObject())));

    Tap(&badges[1]->gameObject());
    ASSERT_TRUE(ReachScene(SceneNames::Gameplay));
    StepSeconds(1);
    EXPECT_EQ(TextAt("GameplayUI/LevelText"), "LEVEL 2");
    // The progress bar runs from the level played to the one after it.
    EXPECT_EQ(TextAt("GameplayUI/PrevLevel"), "2");
    EXPECT_EQ(TextAt("GameplayUI/NextLevel"), "3");
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 1);
    EventManager::InvokeOnGameWin();
    StepSeconds(1);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 3);
}

// A saved 50 is one past the last index, 49, so both screens have to fall back to level 50. Level
// 49 stays the one before, there is no next badge, and winning again must not push the saved value
// to 51.
TEST_F(MenuTest, WithEveryLevelDoneTheMenuAndTheListBothOfferTheLastLevelAgain) {
    Prefs::SetInt("CurrentLevel", 50);
    Open(SceneNames::LevelSelection);
    auto badges = Badges();
    ASSERT_EQ(badges.size(), 50u);
    EXPECT_EQ(badges[49]->state(), State::Current);
    EXPECT_EQ(badges[48]->state(), State::Completed);

    Open(SceneNames::MainMenu);
    EXPECT_EQ(TextAt("LevelStrip/LevelToPlay/Number"), "50");
    EXPECT_EQ(TextAt("LevelStrip/LevelToPlay/Caption"), "ALL DONE");
    EXPECT_EQ(TextAt("LevelStrip/PrevLevel/Number"), "49");
    EXPECT_FALSE(Shown("LevelStrip/NextLevel"));
    Tap(Object::Find("Play"));
    ASSERT_TRUE(ReachScene(SceneNames::Gameplay));
    StepSeconds(1);
    EXPECT_EQ(TextAt("GameplayUI/LevelText"), "LEVEL 50");
    EXPECT_EQ(TextAt("GameplayUI/PrevLevel"), "50");
    EventManager::InvokeOnGameWin();
    StepSeconds(1);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 50);
}

// A stored scene is honoured when it is a place to return to. An unknown name would lead nowhere,
// and Loading, though a real scene, is just a passage, so both give the main menu.
TEST_F(MenuTest, StoreAndProductsGoBackToWhereTheyWereOpenedFromOrElseTheMainMenu) {
    struct Case {
        std::string stored, expected;
    } cases[] = {{SceneNames::LevelSelection, SceneNames::LevelSelection},
                 {SceneNames::MainMenu, SceneNames::MainMenu},
                 {"", SceneNames::MainMenu},
                 {"NoSuchScene", SceneNames::MainMenu},
                 {SceneNames::Loading, SceneNames::MainMenu}};
    for (const auto& key : {SceneNames::StoreBackSceneKey, SceneNames::ProductBackSceneKey})
        for (const Case& c : cases) {
            Prefs::SetString(key, c.stored);
            EXPECT_EQ(shell::StoreBackTarget(key), c.expected) << key << " '" << c.stored << "'";
        }
    // The table above checks the lookup alone; this part goes through the real scene and its Back
    // button.
    Prefs::SetString(SceneNames::ProductBackSceneKey, SceneNames::LevelSelection);
    Open(SceneNames::ProductPurchase);
    Tap(Object::Find("Back"));
    EXPECT_TRUE(ReachScene(SceneNames::LevelSelection));
}

// A level list and a fixed window built by hand, with the displays the tests count.
class LevelListTest : public EngineTest {
protected:
    // Makes n children, each with the RectTransform that the fixed window positions and the
    // display that the handlers number. The tests call it between BeginBuild and EndBuild, along
    // with the handler whose LevelDisplayParent points at the result.
    Object* Displays(int n, const std::string& name = "Displays") {
        Object* parent = Object::Create(name);
        for (int i = 0; i < n; ++i) {
            Object* o = Object::Create("Display " + std::to_string(i), parent);
            o->AddComponent<RectTransform>();
            o->AddComponent<LevelSelectionDisplay>();
        }
        return parent;
    }
    // Reads the displays in child order, so index i is slot i. Unlike Badges it uses the parent
    // unchecked, so it must not be null.
    static std::vector<LevelSelectionDisplay*> Of(Object* parent) {
        std::vector<LevelSelectionDisplay*> out;
        for (int i = 0; i < parent->childCount(); ++i)
            out.push_back(parent->GetChild(i)->GetComponent<LevelSelectionDisplay>());
        return out;
    }
};

// The saved 45 lies beyond a list of 30, so the current level is held at the last slot, index 29,
// and the 29 before it are completed. The handler also stores the number of displays as
// TotalLevels.
TEST_F(LevelListTest, AListShorterThanTheLevelReachedMakesItsLastLevelCurrent) {
    Prefs::SetInt("CurrentLevel", 45);
    engine().BeginBuild();
    Object* parent = Displays(30);
    auto* list = Object::Create("List")->AddComponent<shell::SelectionSceneHandler>();
    list->LevelDisplayParent = parent;
    engine().EndBuild();
    Step();
    EXPECT_EQ(Prefs::GetInt("TotalLevels"), 30);
    auto d = Of(parent);
    for (int i = 0; i < 29; ++i) EXPECT_EQ(d[i]->state(), State::Completed) << i;
    EXPECT_EQ(d[29]->state(), State::Current);
    EXPECT_EQ(d[29]->levelNo(), 30);

    // An empty list stores nothing.
    Prefs::DeleteKey("TotalLevels");
    // The first list stored 30 under TotalLevels, so the key was deleted just before; if it is
    // there again after this build and step, something has written it anew.
    engine().BeginBuild();
    auto* empty = Object::Create("Empty")->AddComponent<shell::SelectionSceneHandler>();
    empty->LevelDisplayParent = Object::Create("None");
    engine().EndBuild();
    Step();
    EXPECT_FALSE(Prefs::HasKey("TotalLevels"));
    EXPECT_TRUE(log_.Contains("the list has no level displays"));
}

// The window begins two levels before the current one but not below level 1. With 10 saved, level
// 11 is current and the slots show 9 to 13 with it in slot 2. With 1 saved, level 2 would need a
// level 0 above it, so the window starts at 1 and the current level moves to slot 1.
TEST_F(LevelListTest, TheFixedWindowPutsTheLevelReachedAtTheCentre) {
    struct Case {
        int saved;
        std::vector<int> numbers;
        int currentSlot;
    } cases[] = {{1, {1, 2, 3, 4, 5}, 1}, {10, {9, 10, 11, 12, 13}, 2}};
    for (const Case& c : cases) {
        Prefs::SetInt("CurrentLevel", c.saved);
        engine().BeginBuild();
        Object* parent = Displays(5, "Window " + std::to_string(c.saved));
        auto* window =
            Object::Create("Fixed")->AddComponent<shell::LevelSelectionHandlerAutoFixed>();
        window->LevelDisplayParent = parent;
        window->spacing = 200;
        window->center = 40;
        engine().EndBuild();
        // Read straight after EndBuild with no frame stepped, so the window must have laid itself
        // out by then.
        auto d = Of(parent);
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(d[j]->levelNo(), c.numbers[j]) << c.saved << " slot " << j;
            const float y = d[j]->GetComponent<RectTransform>()->anchoredPosition.y;
            // The current slot sits at the centre value and the others are one spacing apart. For
            // the first case the five are -160, 40, 240, 440 and 640; for the second -360, -160,
            // 40, 240 and 440.
            EXPECT_FLOAT_EQ(y, 40 + 200.f * (j - c.currentSlot)) << c.saved << " slot " << j;
            const State want = j < c.currentSlot    ? State::Completed
                               : j == c.currentSlot ? State::Current
                                                    : State::Locked;
            EXPECT_EQ(d[j]->state(), want) << c.saved << " slot " << j;
        }
    }
}

// Six levels meet a style with four buttons, and with no progress saved one level is open. The
// grid must pass over the empty style, log the shortage and still work with the buttons it has.
TEST_F(LevelListTest, TheButtonGridRefusesWhatItCannotShowAndStoresOnlyAnOpenLevel) {
    Prefs::SetInt("TotalLevels", 6);
    engine().BeginBuild();
    Object* style = Object::Create("Style");
    for (int i = 0; i < 4; ++i)  // fewer buttons than levels
        Object::Create("Button " + std::to_string(i), style)
            ->AddComponent<shell::LevelSelectionButton>();
    auto* grid = Object::Create("Grid")->AddComponent<shell::SelectionSceneButtons>();
    grid->LevelButtonStyleParents = {nullptr, style};
    engine().EndBuild();
    Step();
    EXPECT_FALSE(grid->NotUsed);
    EXPECT_EQ(grid->LevelButtonsParent.get(), style);  // the settings' style 0 is empty
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCount"), 1);
    EXPECT_TRUE(log_.Contains("the style has 4 buttons for 6 levels"));
    // Each number is refused for its own reason: -1 is below the range, 1 has a button but is
    // locked, 4 is a level without a button, and 9 is past the last level.
    for (int no : {-1, 1, 4, 9}) {
        grid->LevelDidSelected(no);
        EXPECT_EQ(grid->sLevelNo, 0) << no;
    }
    grid->LevelDidSelected(0);
    grid->NextButtonPressed();
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(Prefs::GetInt("SelectedLevel", -1), 0);
}

TEST_F(LevelListTest, TheLevelLabelShowsTheNumberAPlayerCounts) {
    Prefs::SetInt("SelectedLevel", 2);
    engine().BeginBuild();
    Object* o = Object::Create("Label");
    auto* text = o->AddComponent<Text>();
    o->AddComponent<shell::RefreshLevelNoOnStart>();
    engine().EndBuild();
    Step();
    EXPECT_EQ(text->text, "Level 3");
}

// Three small components share one test since each is asked for something it lacks and must log
// that and keep its state.
TEST_F(LevelListTest, SmallControlsWrapAndIgnoreWhatIsNotThere) {
    auto* control = Object::Create("Control")->AddComponent<shell::SelectionControl>();
    control->Display = Object::Create("Display")->AddComponent<Text>();
    int changes = 0;
    control->OnValueChanged.Add([&] { ++changes; });
    control->NextPressed();  // no options yet: nothing selected, nothing raised
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(log_.Contains("SelectionControl: no options"));
    control->Options = {"Easy", "Normal", "Hard"};
    control->SelectAtIndex(0);
    // Steps back from index 0, which wraps to the last of the three, index 2; NextPressed then
    // wraps from 2 to 0.
    control->BackPressed();
    EXPECT_EQ(control->SelectedID, 2);
    EXPECT_EQ(control->Display->text, "Hard");
    control->NextPressed();
    EXPECT_EQ(control->SelectedID, 0);
    // The three calls made since the options were set add up to two changes, matching the two
    // steps that moved the selection.
    EXPECT_EQ(changes, 2);

    auto* tabs = Object::Create("Tabs")->AddComponent<shell::ScreenSelector>();
    Object* a = Object::Create("A");
    Object* b = Object::Create("B");
    tabs->Screens = {a, b};
    tabs->SelectScreenWithScreenID(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // Ids count from 0, so 2 is one past the last of two screens. The request must be dropped
    // before anything is switched off, or no screen would be left showing.
    tabs->SelectScreenWithScreenID(2);
    EXPECT_TRUE(b->activeSelf());  // unchanged
    EXPECT_TRUE(log_.Contains("ScreenSelector: no screen 2 of 2"));

    auto* focus = Object::Create("Focus")->AddComponent<shell::ScrollFocusManager>();
    // No focus points were set, so even index 0 is out of range and must end in a log line.
    focus->FocusOnItemWithIndex(0);
    EXPECT_TRUE(log_.Contains("ScrollFocusManager: no focus point 0 of 0"));
}

}  // namespace
}  // namespace jam::test
