/*
 * Runs the progress commands and judges them by what they leave behind: the values read through
 * the keys, the save file on disk, the announced events and the log. The fixture subscribes once
 * on construction and gathers events in a list that the tests compare with expectations. A typical
 * case puts a known state into the store, clears the events gathered so far, runs one command and
 * then looks at the traces. That order matters, because anything recorded during the set-up would
 * otherwise be counted as the command's own.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "meta/progress/Progress.h"
#include "platform/device/AtomicFile.h"
#include "platform/prefs/PrefStore.h"

namespace jam::meta {
namespace {

class ProgressTest : public test::EngineTest {
protected:
    ProgressTest() {
        handle_ = Progress::Subscribe([this](const ProgressEvent& e) { events_.push_back(e); });
    }
    // Waits for pending writes before reading, so the text is what the latest save produced. A
    // file that cannot be read gives an empty string.
    std::string SavedFile() {
        Prefs::Store().WaitForWrites();
        return ReadFile(Prefs::Store().filePath()).value_or("");
    }
    // Fixture state written straight to the store and saved, as a previous session left it.
    void Given(int current, int total, int selected, int unlocked, int coins) {
        // The values go in by key name and bypass the Progress commands, so a test can set up a
        // state that those commands would refuse, such as level 70 under a cap of 50.
        Prefs::SetInt(keys::CurrentLevel.name, current);
        Prefs::SetInt(keys::TotalLevels.name, total);
        Prefs::SetInt(keys::SelectedLevel.name, selected);
        Prefs::SetInt(keys::UnlockedLevelsCount.name, unlocked);
        Prefs::SetInt(keys::TotalCoins.name, coins);
        // A failed ASSERT here returns from Given alone; the calling test carries on.
        ASSERT_TRUE(Prefs::Store().Save());
    }

    std::vector<ProgressEvent> events_;
    CallbackHandle handle_;
};

TEST_F(ProgressTest, ACommandThatCannotApplyChangesNothingSavesNothingAndAnnouncesNothing) {
    // The numbers sit just outside what the state set below allows: level 11 of 10, price 501 of
    // 500 coins, 2 unlocked levels where 4 are open already. Selections count from zero, so 10 is
    // refused as a selection although it is a valid level.
    struct Case {
        const char* what;
        std::function<bool()> command;
    } cases[] = {
        {"a level past the cap", [] { return Progress::OpenLevel(11); }},
        {"a negative level", [] { return Progress::OpenLevel(-1); }},
        {"a selection past the last level", [] { return Progress::SelectLevel(10); }},
        {"a negative selection", [] { return Progress::SelectLevel(-3); }},
        {"unlocking more levels than exist", [] { return Progress::UnlockLevels(11); }},
        {"unlocking that would close levels", [] { return Progress::UnlockLevels(2); }},
        {"a negative level count", [] { return Progress::SetLevelCount(-5); }},
        {"a negative price", [] { return Progress::SpendCoins(-100); }},
        {"a price above the balance", [] { return Progress::SpendCoins(501); }},
        {"a negative diamond price", [] { return Progress::SpendDiamonds(-1); }},
    };
    for (const Case& c : cases) {
        Given(4, 10, 3, 4, 500);
        const std::string before = SavedFile();
        // Another change is waiting for the end-of-frame save: a refused command must not
        // write it out early.
        Prefs::SetInt("SomethingElse", 1);
        events_.clear();
        EXPECT_FALSE(c.command()) << c.what;
        EXPECT_EQ(SavedFile(), before) << c.what;
        EXPECT_TRUE(events_.empty()) << c.what;
        EXPECT_EQ(keys::CurrentLevel.Get(), 4) << c.what;
        EXPECT_EQ(keys::TotalLevels.Get(), 10) << c.what;
        EXPECT_EQ(keys::SelectedLevel.Get(), 3) << c.what;
        EXPECT_EQ(keys::UnlockedLevelsCount.Get(), 4) << c.what;
        EXPECT_EQ(keys::TotalCoins.Get(), 500) << c.what;
        // Without this the next Given would save the extra key too. The snapshot would then hold
        // it already, and an early write would leave the file unchanged and go unnoticed.
        Prefs::DeleteKey("SomethingElse");
    }
    // The log is not cleared between the cases, so the line from the negative price is still
    // there.
    EXPECT_TRUE(log_.HasLine("Coins: refused a negative price -100"));
}

TEST_F(ProgressTest, EachCommandIsSavedAtOnceLoggedOnceAndAnnouncedOnce) {
    // These arguments sit on the inner side of the same limits: level 10 of 10, selection 9 as the
    // last one, and a price equal to the whole balance. AddCoins returns the new balance and
    // accepts a negative amount, so -20 turns 500 into 480.
    struct Case {
        const char* what;
        std::function<bool()> command;
        const char* key;
        int before, after;
        const char* line;
    } cases[] = {
        {"complete", [] { return Progress::CompleteLevel("won"); }, "CurrentLevel", 4, 5,
         "CurrentLevel 4 -> 5 (won)"},
        {"open", [] { return Progress::OpenLevel(10); }, "CurrentLevel", 4, 10,
         "CurrentLevel 4 -> 10"},
        {"select", [] { return Progress::SelectLevel(9); }, "SelectedLevel", 3, 9,
         "SelectedLevel 3 -> 9"},
        {"unlock", [] { return Progress::UnlockLevels(10); }, "UnlockedLevelsCount", 4, 10,
         "UnlockedLevelsCount 4 -> 10"},
        {"count", [] { return Progress::SetLevelCount(25); }, "TotalLevels", 10, 25,
         "TotalLevels 10 -> 25"},
        {"spend", [] { return Progress::SpendCoins(500, "hammer"); }, "TotalCoins", 500, 0,
         "Coins 500 -> 0 (hammer)"},
        {"earn", [] { return Progress::AddCoins(-20) == 480; }, "TotalCoins", 500, 480,
         "Coins 500 -> 480"},
    };
    for (const Case& c : cases) {
        Given(4, 10, 3, 4, 500);
        events_.clear();
        // Cleared after the set-up, because the entry count below must cover the command alone.
        log_.Clear();
        EXPECT_TRUE(c.command()) << c.what;
        // On disk before the frame ends: a crash right after the command keeps it.
        PrefStore::Map onDisk;
        // The file is parsed instead of asking the keys, which could answer from memory even if
        // nothing had been saved.
        ASSERT_TRUE(PrefStore::Parse(SavedFile(), onDisk)) << c.what;
        EXPECT_EQ(std::get<int>(onDisk.at(c.key)), c.after) << c.what;
        // This one is an ASSERT because the lines below index the first event.
        ASSERT_EQ(events_.size(), 1u) << c.what;
        EXPECT_EQ(events_[0].key, c.key);
        EXPECT_EQ(events_[0].before, c.before) << c.what;
        EXPECT_EQ(events_[0].after, c.after) << c.what;
        EXPECT_EQ(log_.entries().size(), 1u) << c.what << ": " << log_.Joined();
        EXPECT_TRUE(log_.HasLine(c.line)) << c.what << ": " << log_.Joined();
    }
}

TEST_F(ProgressTest, CompletingAtTheCapReplaysTheCapAndAnOverCapSaveReadsAsTheCap) {
    Given(10, 10, 0, 1, 0);
    // Completing the last level succeeds although the number stays at 10.
    EXPECT_TRUE(Progress::CompleteLevel());
    EXPECT_EQ(keys::CurrentLevel.Get(), 10);
    Given(70, 50, 0, 1, 0);  // a cap lowered below the saved level
    EXPECT_TRUE(Progress::CompleteLevel());
    EXPECT_EQ(keys::CurrentLevel.Get(), 50);
}

TEST_F(ProgressTest, ASubscriberRemovedByItsHandleHearsNothingMore) {
    int heard = 0;
    CallbackHandle h = Progress::Subscribe([&](const ProgressEvent&) { ++heard; });
    Progress::AddCoins(5);
    // Only the first of the two coin changes reaches this subscriber, so the counter stops at 1.
    h.Remove();
    Progress::AddCoins(5);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(events_.size(), 2u);  // the fixture's own subscriber still hears both
    EXPECT_FALSE(h.active());
    EXPECT_TRUE(handle_.active());
}

}  // namespace
}  // namespace jam::meta
