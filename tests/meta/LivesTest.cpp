/*
 * Tests the stock of lives, which holds at most 5 and regains one every 30 minutes. The state is
 * two prefs, the count and the time the refill clock was set, and reading the lives also applies
 * refills that are due and writes both back. The bar and the dialogues show that state as frames
 * pass, so after moving the wall clock a test must step a frame before it checks a label.
 * LivesManager calls can be checked at once.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "meta/economy/LivesBarDisplayManager.h"
#include "meta/economy/LivesDialoguesDisplayManager.h"
#include "meta/economy/LivesManager.h"
#include "platform/core/Object.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace jam::meta {
namespace {

using test::EngineTest;

constexpr int64_t kStart = 1798070400;  // 2026-12-24T00:00:00Z

class LivesTest : public EngineTest {
protected:
    // Puts the bar and the dialogues on one canvas object, with both dialogues closed. The two
    // callbacks only count, so a test can tell a life that was given from one that was refused.
    LivesTest() {
        WallClock::Set(kStart);
        Object* canvas = &test::MakeCanvas()->object();
        auto* bar = canvas->AddComponent<LivesBarDisplayManager>();
        bar->LivesCount = Label(canvas, "Count");
        bar->GiveHeartTimeRemaining = Label(canvas, "Time");
        bar->LivesFullDisplay = Object::Create("Full", canvas);
        bar->LivesNotFullDisplay = Object::Create("NotFull", canvas);
        this->bar = bar;
        dialogues = canvas->AddComponent<LivesDialoguesDisplayManager>();
        dialogues->RefillLivesDialogue = Object::Create("Refill", canvas);
        dialogues->FullLivesDialogue = Object::Create("FullDialogue", canvas);
        dialogues->RefillLivesDialogue->SetActive(false);
        dialogues->FullLivesDialogue->SetActive(false);
        dialogues->LivesCount = Label(canvas, "DialogueCount");
        dialogues->GiveHeartTimeRemaining = Label(canvas, "DialogueTime");
        dialogues->OnLifeDidGiven += [this] { ++given; };
        dialogues->OnNotEnoughCoins += [this] { ++notEnough; };
    }
    static Text* Label(Object* parent, const std::string& name) {
        return test::MakeRect(parent, name, {0, 0}, {100, 50})->object().AddComponent<Text>();
    }
    // Lives and a refill clock that was set `minutesAgo` ago.
    static void Stored(int lives, double minutesAgo) {
        // A negative minutesAgo puts the clock ahead of now: -1440 stores a time one day in the
        // future. Both prefs are overwritten, so a test can call this again midway.
        Prefs::SetInt("Lives", lives);
        Prefs::SetString("LiveConsumedTime",
                         FormatUtcTime(WallClock::Now() - static_cast<int64_t>(minutesAgo * 60)));
    }
    LivesBarDisplayManager* bar;
    LivesDialoguesDisplayManager* dialogues;
    int given = 0, notEnough = 0;
};

TEST_F(LivesTest, FirstReadStoresAFullStockAndTheBarShowsFull) {
    Step();
    // The fallback of -1 shows that the 5 was really stored and is not just a default.
    EXPECT_EQ(Prefs::GetInt("Lives", -1), 5);
    EXPECT_EQ(bar->LivesCount->text, "5");
    EXPECT_TRUE(bar->LivesFullDisplay->activeSelf());
    EXPECT_FALSE(bar->LivesNotFullDisplay->activeSelf());
}

TEST_F(LivesTest, GivingUpFromFullStartsTheClockAndTheBarCountsDown) {
    Step();
    // Leaving a full stock is what sets the clock; below full it is already running and must not
    // be moved, or each loss would delay the next refill.
    EXPECT_TRUE(LivesManager::ConsumeLive());
    EXPECT_EQ(Prefs::GetInt("Lives"), 4);
    EXPECT_EQ(Prefs::GetString("LiveConsumedTime"), "2026-12-24T00:00:00Z");
    StepSeconds(1);
    EXPECT_EQ(bar->GiveHeartTimeRemaining->text, "29:59");
    EXPECT_TRUE(bar->LivesNotFullDisplay->activeSelf());
    StepSeconds(1);
    EXPECT_EQ(bar->GiveHeartTimeRemaining->text, "29:58");

    // A second give-up ten minutes later leaves the clock alone; the life comes back at 30
    // minutes after the first and the clock restarts from then.
    WallClock::Advance(10 * 60);
    EXPECT_TRUE(LivesManager::ConsumeLive());
    EXPECT_EQ(Prefs::GetString("LiveConsumedTime"), "2026-12-24T00:00:00Z");
    // Two stepped seconds, 600 s and 1198 s add up to exactly 1800 s, which is not yet enough. The
    // next second makes 1801 and brings the life back.
    WallClock::Advance(20 * 60 - 2);
    EXPECT_EQ(LivesManager::GetLives(), 3);  // exactly 30:00 since the clock: not yet
    WallClock::Advance(1);
    EXPECT_EQ(LivesManager::GetLives(), 4);
    // The clock restarts at the moment of the read, 00:30:01, not at the moment the life fell due.
    EXPECT_EQ(Prefs::GetString("LiveConsumedTime"), "2026-12-24T00:30:01Z");
    EXPECT_EQ(LivesManager::RemainingTimeText(), "30:00");
}

TEST_F(LivesTest, EveryWholeIntervalSinceTheClockGivesALife) {
    struct Case {
        int lives;
        double minutes;
        int expected;
    };
    // The first interval must be exceeded, so exactly 30 minutes gives nothing, while 60 gives two
    // lives. Parts of an interval don't count: 95 minutes hold three whole ones, so 1 becomes 4.
    // 600 minutes would give 20 lives and stop at the stock of 5.
    const Case cases[] = {
        {1, 30.0, 1}, {1, 31, 2}, {1, 59.9, 2}, {1, 60, 3}, {1, 95, 4},
        {1, 120, 5},  {1, 50, 2}, {0, 600, 5},  {4, 29, 4},
    };
    for (const Case& c : cases) {
        Stored(c.lives, c.minutes);
        EXPECT_EQ(LivesManager::GetLives(), c.expected) << c.minutes << " min at " << c.lives;
        // The clock restarts from now, so the rest is dropped: at 50 minutes one life comes back
        // and the other 20 minutes are lost. Without a refill the clock stays put.
        if (c.expected != c.lives) {  // a refill restarts the clock from now
            EXPECT_EQ(Prefs::GetString("LiveConsumedTime"), FormatUtcTime(WallClock::Now()));
        }
    }
}

TEST_F(LivesTest, AClockSetBackNeverMakesTheWaitLongerThanOneInterval) {
    Stored(2, -24 * 60);  // the reference lies a day ahead
    EXPECT_EQ(LivesManager::GetLives(), 2);
    // The result is compared in seconds here: 30 * 60 is one interval of 1800 s.
    EXPECT_LE(LivesManager::GetTimeInMinutesRemainingToRefilLive(), 30 * 60);
    EXPECT_EQ(LivesManager::RemainingTimeText(), "30:00");
    // One interval and a second from now is enough, so the read above must have pulled the future
    // clock back to now. Otherwise the wait would last more than a day.
    WallClock::Advance(30 * 60 + 1);
    EXPECT_EQ(LivesManager::GetLives(), 3);
}

TEST_F(LivesTest, AnUnreadableOrLostClockRefillsTheStockWithAWarning) {
    // The last string begins with a valid time, but the text after it makes the whole unreadable.
    for (const char* stored : {"12/24/2026 7:30:00 AM", "", "0001-01-01T00:00:00Z garbage"}) {
        Prefs::SetInt("Lives", 2);
        Prefs::SetString("LiveConsumedTime", stored);
        log_.Clear();
        EXPECT_EQ(LivesManager::GetLives(), 5) << stored;
        EXPECT_TRUE(log_.Contains("cannot be read")) << stored;
        // The clock is rewritten in a readable form, so the next read doesn't warn and refill
        // again.
        EXPECT_EQ(ParseUtcTime(Prefs::GetString("LiveConsumedTime")), WallClock::Now());
    }
    // Far in the past but readable: a plain full refill, no overflow.
    Stored(1, 0);
    // Replaces only the clock, keeping the single life stored above. The elapsed time spans over
    // two thousand years and must still end at the cap.
    Prefs::SetString("LiveConsumedTime", "0000-01-01T00:00:00Z");
    EXPECT_EQ(LivesManager::GetLives(), 5);
}

TEST_F(LivesTest, StoredCountsOutsideTheStockAreClampedAndNonPositiveAddsDoNothing) {
    Stored(9, 0);
    EXPECT_EQ(LivesManager::GetLives(), 5);
    // The clamped count is written back, not just returned.
    EXPECT_EQ(Prefs::GetInt("Lives"), 5);
    Stored(-3, 0);
    EXPECT_EQ(LivesManager::GetLives(), 0);
    // An empty stock refuses the loss and logs it, so the count can't drop below zero.
    EXPECT_FALSE(LivesManager::ConsumeLive());
    EXPECT_TRUE(log_.HasLine("Cannot Consume Lives"));
    LivesManager::IncrementLive(0);
    LivesManager::IncrementLive(-2);
    EXPECT_EQ(Prefs::GetInt("Lives"), 0);
    // An oversized add stops at 5 instead of being refused.
    LivesManager::IncrementLive(99);
    EXPECT_EQ(Prefs::GetInt("Lives"), 5);
}

TEST_F(LivesTest, ALifeCostsTheWholePriceAndIsRefusedShortOrFull) {
    // Only five minutes are on the clock, so time gives no life during this test and each change
    // comes from the purchase.
    Stored(3, 5);
    Prefs::SetInt("TotalCoins", 999);
    dialogues->AddLivesButtonPressed();
    EXPECT_TRUE(dialogues->RefillLivesDialogue->activeSelf());
    dialogues->GetLivesWithCoinsButtonPressed();
    // One coin short of the 1000 price: the refusal is reported once, and coins and lives stay as
    // they were.
    EXPECT_EQ(notEnough, 1);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 999);
    EXPECT_EQ(Prefs::GetInt("Lives"), 3);

    Prefs::SetInt("TotalCoins", 1000);
    const std::string clock = Prefs::GetString("LiveConsumedTime");
    dialogues->GetLivesWithCoinsButtonPressed();
    EXPECT_EQ(given, 1);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 0);
    EXPECT_EQ(Prefs::GetInt("Lives"), 4);
    EXPECT_EQ(Prefs::GetString("LiveConsumedTime"), clock);  // a bought life keeps the clock

    // With a full stock a purchase must not take coins, as there is no room for the life; given
    // stays at 1 from the purchase before.
    Stored(5, 0);
    Prefs::SetInt("TotalCoins", 5000);
    dialogues->GetLivesWithCoinsButtonPressed();
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 5000);
    EXPECT_EQ(given, 1);
}

TEST_F(LivesTest, TheRefillDialogueTurnsIntoTheFullOneWhenTheLastLifeComesBack) {
    // Leaves 60 s of the wait. The clock then moves by 53 s to show 0:07, and by 8 s more to pass
    // the 30 minutes.
    Stored(4, 29);
    dialogues->AddLivesButtonPressed();
    Step();
    EXPECT_TRUE(dialogues->RefillLivesDialogue->activeSelf());
    EXPECT_EQ(dialogues->GiveHeartTimeRemaining->text, "1:00");
    WallClock::Advance(53);
    Step();
    EXPECT_EQ(dialogues->GiveHeartTimeRemaining->text, "0:07");
    WallClock::Advance(8);
    Step();
    EXPECT_FALSE(dialogues->RefillLivesDialogue->activeSelf());
    EXPECT_TRUE(dialogues->FullLivesDialogue->activeSelf());
    EXPECT_EQ(dialogues->LivesCount->text, "5");

    // At full, the button opens the full dialogue; a watched video at 4 gives one life.
    dialogues->CloseDialogues();
    dialogues->AddLivesButtonPressed();
    EXPECT_TRUE(dialogues->FullLivesDialogue->activeSelf());
    dialogues->CloseDialogues();
    // One minute on the clock rules out a refill by time, so the fifth life can come only from the
    // video.
    Stored(4, 1);
    dialogues->GetLivesWithVideoDidWatched();
    EXPECT_EQ(Prefs::GetInt("Lives"), 5);
    // Still just one: the life that came back by time earlier did not raise this callback, only
    // the video did.
    EXPECT_EQ(given, 1);
    EXPECT_FALSE(dialogues->FullLivesDialogue->activeSelf());  // nothing opens by itself
}

}  // namespace
}  // namespace jam::meta
