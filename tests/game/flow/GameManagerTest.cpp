/*
 * Drives the level flow on the bare test scene and checks its visible results: saved prefs,
 * labels, active screens, requested loads and recorded report lines. Prefs are set before Open,
 * because the saved level is read as the level opens. A test then raises a board event or calls
 * the manager directly, and steps the clock to just before and just after the moment something is
 * due. Loops that open a scene for each case begin with Restart, so no screen or win carries over.
 * Opening a level reports its start, so tests that look at later reports clear the recorder first.
 */
#include <set>

#include "game/flow/FlowFixture.h"
#include "platform/core/Random.h"
#include "platform/prefs/PrefStore.h"

using jam::game::flow::EventManager;
using jam::game::flow::HelpManager;
using jam::game::flow::LevelType;
namespace Managers = jam::game::flow::Managers;

namespace jam::test {
namespace {

using Managers::GameManager;

class GameManagerTest : public FlowTest {};

// The range is half open: a level with a fixed template is written {24, 24, 25}, while {25, 14,
// 23} accepts a draw from 14 to 22.
struct TemplateCase {
    int saved;
    int lo, hiExclusive;
};

TEST_F(GameManagerTest, OpensTheTemplateForTheSavedLevelAndLabelsIt) {
    // The cases sit on both sides of the changes in rule: 24 still opens its own template and 25
    // is drawn, then the range changes again between 74 and 75 and between 99 and 100.
    const TemplateCase cases[] = {{0, 0, 1},    {24, 24, 25}, {25, 14, 23}, {74, 4, 13},
                                  {75, 10, 23}, {99, 10, 23}, {100, 5, 23}};
    for (const auto& c : cases) {
        Restart();
        // The cap must lie above every case. Under the default of 50, a saved 74 would open as
        // level 49 and the wrong range would be tested.
        Prefs::SetInt("TotalLevels", 1000);
        Prefs::SetInt("CurrentLevel", c.saved);
        Open({});
        ASSERT_TRUE(board()) << c.saved;
        EXPECT_GE(board()->templateNumber, c.lo) << c.saved;
        EXPECT_LT(board()->templateNumber, c.hiExclusive) << c.saved;
        EXPECT_EQ(gm()->currentLevel, c.saved);
        EXPECT_EQ(levelLabel_->text, "LEVEL " + std::to_string(c.saved + 1));
    }
}

TEST_F(GameManagerTest, RandomTemplateRangesIncludeTheLowerBoundAndExcludeTheUpper) {
    const TemplateCase cases[] = {{30, 14, 23}, {60, 4, 13}, {80, 10, 23}, {500, 5, 23}};
    for (const auto& c : cases) {
        std::set<int> seen;
        // At most 18 numbers are possible (5 to 22), so 3000 draws are plenty for each of them to
        // turn up, both ends included.
        for (int i = 0; i < 3000; ++i) seen.insert(GameManager::ChooseTemplateNumber(c.saved));
        EXPECT_EQ(*seen.begin(), c.lo) << c.saved;
        EXPECT_EQ(*seen.rbegin(), c.hiExclusive - 1) << c.saved;
        // With both ends seen, a count equal to the width leaves no gap: for 30 that is 23 - 14 =
        // 9 different templates.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hiExclusive - c.lo) << c.saved;
    }
}

// A saved -4 counts as 0, and the win goes on from there: the store ends at 1, not at -3.
TEST_F(GameManagerTest, ANegativeSavedLevelOpensTheFirstLevelAndAWinSavesTheSecond) {
    Prefs::SetInt("CurrentLevel", -4);
    Open({});
    ASSERT_TRUE(board());
    EXPECT_EQ(board()->templateNumber, 0);
    EXPECT_EQ(levelLabel_->text, "LEVEL 1");
    board()->Win();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 1);
}

// No cap is stored beforehand, so opening the level writes 50. The saved number can reach 50 (all
// levels done), while the level played stops at index 49, whose label reads 50.
TEST_F(GameManagerTest, FirstReadStoresTheCapAndTheSavedLevelNeverExceedsIt) {
    Prefs::SetInt("CurrentLevel", 70);
    Open({});
    EXPECT_EQ(Prefs::GetInt("TotalLevels", 0), 50);
    EXPECT_EQ(gm()->GetSavedLevelNumber(), 50);
    // Every level is done: the last one is played again, never a level 51.
    EXPECT_EQ(gm()->currentLevel, 49);
    EXPECT_EQ(levelLabel_->text, "LEVEL 50");
    // At the cap a win leaves the saved level where it is.
    Prefs::SetInt("CurrentLevel", 50);
    board()->Win();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 50);
}

// The saved level is kept between reads; every kind of change to the prefs is seen at once.
TEST_F(GameManagerTest, TheSavedLevelFollowsEveryChangeOfTheStore) {
    Open({});
    auto saved = [&] { return gm()->GetSavedLevelNumber(); };
    EXPECT_EQ(saved(), 0);
    Prefs::SetInt("CurrentLevel", 7);
    EXPECT_EQ(saved(), 7);
    Prefs::SetInt("TotalLevels", 5);
    EXPECT_EQ(saved(), 5);
    Prefs::DeleteKey("TotalLevels");  // read again: the cap is stored anew
    // The 7 comes back because the cap of 5 limited only the answer; the stored CurrentLevel was
    // not lowered.
    EXPECT_EQ(saved(), 7);
    EXPECT_EQ(Prefs::GetInt("TotalLevels", 0), 50);
    // This wipe names no key, so a kept value that watched only changes to single keys would still
    // answer 7.
    Prefs::Store().DeleteAll();
    EXPECT_EQ(saved(), 0);
}

TEST_F(GameManagerTest, DesignerForcedLevelIsWrittenToTheSavedLevel) {
    // Open would step at once. Here the two fields have to be set after the manager exists and
    // before the first Step opens the level.
    BuildScene({});
    gm()->loadSavedLevel = false;
    gm()->currentLevel = 7;
    Step(2);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 7);
    EXPECT_EQ(board()->templateNumber, 7);
}

TEST_F(GameManagerTest, LevelStartIsReportedWithTheLevelNumberThePlayerSees) {
    Prefs::SetInt("CurrentLevel", 6);
    Open({});
    // Saved 6 is level 7 to the player, and the pref and all three reports use that number. The
    // recorder is not cleared, so the list also fixes the order and rules out further reports.
    EXPECT_EQ(Prefs::GetInt("LevelNO", 0), 7);
    EXPECT_EQ(rec_->lines, (std::vector<std::string>{"event:start:7", "progression:start:7",
                                                     "attribution:start:7"}));
}

TEST_F(GameManagerTest, WinAdvancesOnceAndShowsTheCompletionScreenHalfASecondLater) {
    Prefs::SetInt("CurrentLevel", 3);
    Prefs::SetInt("TotalCoins", 100);
    TestLevelSpec spec;
    // The fraction is dropped, not rounded: 42.7 pays 42, so 100 coins become 142.
    spec.levelCoins = 42.7f;
    Open(spec);
    rec_->lines.clear();
    board()->Win();
    board()->Win();  // a second raise changes nothing
    EventManager::InvokeOnGameWin();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 4);
    EXPECT_EQ(gm()->LevelCompleteReward, 42);
    EXPECT_TRUE(Active(gm()->confetti));
    // The texts are filled at the win, while the screen is still hidden, and the total shown is
    // the sum before the reward.
    EXPECT_EQ(display()->Reward->text, "42");
    EXPECT_EQ(display()->TotalCoins->text, "100");
    EXPECT_EQ(display()->LevelDisplay->text, "Level 4 COMPLETED");
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 100);  // paid by the screen, not by the win

    // The checks at 0.45 s and 0.55 s enclose the half-second wait.
    StepSeconds(0.45);
    EXPECT_FALSE(Active(gm()->GameCompleteScreen));
    StepSeconds(0.1);
    EXPECT_TRUE(Active(gm()->GameCompleteScreen));
    // The whole reward is stored once the screen is open, ahead of the counting label. The last
    // checks show the label catching up and no second credit at the end of the count.
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 142);
    EXPECT_EQ(rec_->lines,
              (std::vector<std::string>{"event:complete:4", "progression:complete:4",
                                        "interstitial", "attribution:complete:4", "banner3"}));
    StepSeconds(1.5);
    EXPECT_EQ(display()->TotalCoins->text, "142");
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 142);
}

TEST_F(GameManagerTest, WinWhileAFailScreenIsUpIsDropped) {
    Open({});
    gm()->OnWaitingSlotsFinished();
    // The failure has already reported itself. Clearing leaves only what the win would add, which
    // must be nothing.
    rec_->lines.clear();
    board()->Win();
    StepSeconds(1);
    EXPECT_TRUE(log_.HasLine(" Level Completed  2"));
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 0);
    EXPECT_FALSE(Active(gm()->GameCompleteScreen));
    EXPECT_TRUE(rec_->lines.empty());
}

TEST_F(GameManagerTest, NoFailEntryShowsOrReportsOnceTheLevelIsWon) {
    TestLevelSpec spec;
    spec.levelType = LevelType::TimeBased;
    spec.timeInMinutes = 0.05f;  // 3 s
    Open(spec);
    // The countdown runs only after a move; without this the timer would stand at 3 s and the
    // check below would prove nothing.
    board()->Move();
    StepSeconds(1);
    board()->Win();
    rec_->lines.clear();
    // The countdown stops at the win, so it never runs out behind the completion screen.
    StepSeconds(5);
    // About 2 s were left at the win. Had the timer kept running, the 5 s just stepped would have
    // used them up.
    EXPECT_GT(countdown()->timer, 1.5f);
    gm()->OnTimeOut();
    gm()->OnMovesFinished();
    gm()->OnWaitingSlotsFinished();
    gm()->OnExtraWaitingSlotsFinished();
    for (auto* s :
         {&gm()->GameFailScreenOutOfTime, &gm()->GameFailScreenOutOfMoves,
          &gm()->GameFailScreenOutOfWaitingSlot, &gm()->GameFailScreenOutOfExtraWaitingSlots})
        EXPECT_FALSE(Active(*s));
    EXPECT_EQ(rec_->Count("event:fail:1"), 0);
}

TEST_F(GameManagerTest, FailAfterTheBoardIsSolvedIsDropped) {
    Open({});
    // The flag alone has to block a failure, since the win event comes later and a fail screen
    // shown in between would make the flow drop it.
    board()->solved = true;  // solved, the win not raised yet (goods still travelling)
    gm()->OnTimeOut();
    gm()->OnWaitingSlotsFinished();
    EXPECT_FALSE(Active(gm()->GameFailScreenOutOfTime));
    EXPECT_FALSE(Active(gm()->GameFailScreenOutOfWaitingSlot));
    EXPECT_TRUE(log_.HasLine("RETURN"));
    EXPECT_EQ(rec_->Count("event:fail:1"), 0);
}

TEST_F(GameManagerTest, EachFailEntryShowsItsScreenAndReportsOnce) {
    struct Case {
        void (GameManager::*entry)();
        Ref<Object> GameManager::*screen;
    };
    // Pointers to members pair each entry with the screen it must open, so one sequence of checks
    // serves all four.
    const Case cases[] = {
        {&GameManager::OnTimeOut, &GameManager::GameFailScreenOutOfTime},
        {&GameManager::OnMovesFinished, &GameManager::GameFailScreenOutOfMoves},
        {&GameManager::OnWaitingSlotsFinished, &GameManager::GameFailScreenOutOfWaitingSlot},
        {&GameManager::OnExtraWaitingSlotsFinished,
         &GameManager::GameFailScreenOutOfExtraWaitingSlots},
    };
    for (const auto& c : cases) {
        Restart();
        // The recorder is installed again after the restart and before Open, so that this round's
        // reports reach it.
        rec_.Install();
        Open({});
        rec_->lines.clear();
        (gm()->*c.entry)();
        (gm()->*c.entry)();  // its own screen is up: nothing again
        EXPECT_TRUE(Active(gm()->*c.screen));
        EXPECT_EQ(rec_->lines,
                  (std::vector<std::string>{"event:fail:1", "progression:fail:1", "interstitial",
                                            "attribution:fail:1", "banner3"}));
        // Any other failure is suppressed while this screen is up.
        for (const auto& other : cases) (gm()->*other.entry)();
        // The loop above includes the case's own entry, so that one has now run three times and
        // the other three once each, with a single report in all.
        EXPECT_EQ(rec_->Count("event:fail:1"), 1);
        EXPECT_TRUE(gm()->isAnyScreenActive());
    }
}

TEST_F(GameManagerTest, WaitingSlotsFullWhileOutOfTimeLogsReturnOnly) {
    Open({});
    gm()->OnTimeOut();
    log_.Clear();
    gm()->OnWaitingSlotsFinished();
    // The first line shows that the call arrived, the second that it turned back, and the absent
    // third that it did not get as far as its screen.
    EXPECT_TRUE(log_.HasLine("OnWaitingSlotsFinished"));
    EXPECT_TRUE(log_.HasLine("RETURN"));
    EXPECT_FALSE(log_.HasLine("GameFailScreenOutOfWaitingSlot"));
}

TEST_F(GameManagerTest, SkipLevelAdvancesWithoutRewardOrReportAndReloads) {
    Prefs::SetInt("CurrentLevel", 5);
    Prefs::SetInt("TotalCoins", 10);
    Open({});
    rec_->lines.clear();
    gm()->SkipLevelOnVideoDidWatched();
    // The saved level moves at once, from 5 to 6, but the reload follows about a second later:
    // none at 0.9 s, one at 1.1 s.
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 6);
    StepSeconds(0.9);
    EXPECT_TRUE(loads_.empty());
    StepSeconds(0.2);
    ASSERT_EQ(loads_.size(), 1u);
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 10);
    EXPECT_TRUE(rec_->lines.empty());
}

TEST_F(GameManagerTest, HomeAndNextGoThroughTheBlackCover) {
    Open({});
    gm()->HomeButtonPressed();
    EXPECT_TRUE(gm()->BlackOut->gameObject().activeSelf());
    StepSeconds(1.05);
    EXPECT_EQ(loads_, std::vector<std::string>{"MainMenu"});
    gm()->NextLevelButtonPressed();
    StepSeconds(1.05);
    ASSERT_EQ(loads_.size(), 2u);
    // Next asks for the scene that is already active, which then opens the new saved level.
    EXPECT_EQ(loads_[1], engine().scenes().activeName());
}

TEST_F(GameManagerTest, CountdownStartsAtTheFirstMoveOnly) {
    TestLevelSpec spec;
    spec.levelType = LevelType::TimeBased;
    spec.timeInMinutes = 3;
    Open(spec);
    EXPECT_TRUE(gm()->isGameStarted);
    StepSeconds(2);
    // Play has started, yet the clock still holds its full 3 * 60 = 180 s, because no move was
    // made.
    EXPECT_FLOAT_EQ(countdown()->timer, 180);
    board()->Move();
    StepSeconds(1);
    EXPECT_LT(countdown()->timer, 179.5f);
    tm()->PauseTimer();
    board()->Move();  // a later move does not resume it
    // isTimedOut is also true for a paused timer, here with about 179 s left, so it shows that the
    // second move did not restart the countdown.
    EXPECT_TRUE(countdown()->isTimedOut());
}

TEST_F(GameManagerTest, HelpIsShownOncePerInstallationAndPlayStartsAfterItHides) {
    TestLevelSpec spec;
    spec.helpScreenIndex = 1;
    spec.levelType = LevelType::TimeBased;
    Open(spec, 2);
    EXPECT_TRUE(log_.HasLine("Show Help Dialogue"));
    // The pref is written when the help is chosen, about 3 s before its screen appears, so the
    // help counts as shown from then on.
    EXPECT_TRUE(Prefs::HasKey("HelpShown1"));
    EXPECT_FALSE(gm()->isGameStarted);
    EXPECT_FALSE(Active(gm()->GameplayUI));
    auto* help = HelpManager::Instance.get();
    StepSeconds(2.9);
    EXPECT_FALSE(Active(help->HelpScreens[1]));
    StepSeconds(0.2);
    EXPECT_TRUE(Active(help->HelpScreens[1]));
    EXPECT_FALSE(Active(help->HelpScreens[0]));

    // This only begins the hide. Play starts from the event at the end of the 0.25 s fade, which
    // the 0.3 s below covers.
    board()->HelpDidCompleted();
    Step();
    EXPECT_FALSE(gm()->isGameStarted);  // still animating away
    StepSeconds(0.3);
    EXPECT_FALSE(Active(help->HelpScreens[1]));
    EXPECT_TRUE(gm()->isGameStarted);
    EXPECT_TRUE(Active(gm()->GameplayUI));
    EXPECT_FALSE(countdown()->isTimedOut());  // a help screen's close starts the countdown

    Restart();  // the same installation
    log_.Clear();
    Open(spec, 2);
    EXPECT_TRUE(gm()->isGameStarted);
    EXPECT_FALSE(log_.HasLine("Show Help Dialogue"));
}

TEST_F(GameManagerTest, NoHelpForAnInvalidIndexOrWithoutAHelpManager) {
    struct Case {
        int index, screens;
    };
    // With two screens the valid indexes are 0 and 1, so 2 is one too far and -1 too low; the last
    // case has no HelpManager to ask.
    for (const Case c : {Case{2, 2}, Case{-1, 2}, Case{0, 0}}) {
        Restart();
        log_.Clear();
        TestLevelSpec spec;
        spec.helpScreenIndex = c.index;
        Open(spec, c.screens);
        EXPECT_TRUE(gm()->isGameStarted) << c.index << " " << c.screens;
        EXPECT_TRUE(log_.HasLine("Start Gameplay"));
        EXPECT_FALSE(log_.HasLine("Show Help Dialogue"));
    }
}

TEST_F(GameManagerTest, MissingTemplateLeavesTheSceneWithoutABoard) {
    Prefs::SetInt("CurrentLevel", 3);
    // Saved level 3 opens template 3, as levels up to 24 use their own number, so the one left out
    // is the one needed. It is set before Open, which registers the templates.
    missingTemplate_ = 3;
    Open({});
    EXPECT_FALSE(gm()->level);
    EXPECT_TRUE(log_.AnyAtLevel(LogLevel::Error));
}

}  // namespace
}  // namespace jam::test
