/*
 * Checks how a level's time limit or move limit is shown, spent, reported as a failure and
 * extended by a continuation. Most tests open a level with one limit, make moves through the board
 * and step simulated time to just before and just after the expected change. Order matters in the
 * timed tests, because the countdown stands still until a first move is made. The warning tests
 * instead set the remaining time by hand and refresh the display, or spend moves one at a time.
 * Two tests drive a bare timer without opening a level.
 */
#include <algorithm>
#include <cmath>

#include "game/flow/FlowFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"

using jam::game::flow::LevelType;
using jam::game::flow::Timer;

namespace jam::test {
namespace {

// The helpers set just the limit under test, so the rest of the level keeps the defaults of
// TestLevelSpec.
class LimitsTest : public FlowTest {
protected:
    void OpenTimed(float minutes) {
        TestLevelSpec spec;
        spec.levelType = LevelType::TimeBased;
        spec.timeInMinutes = minutes;
        Open(spec);
    }
    void OpenMoves(int moves) {
        TestLevelSpec spec;
        spec.levelType = LevelType::MovesBased;
        spec.maximumMoves = moves;
        Open(spec);
    }
};

TEST_F(LimitsTest, TimedLevelShowsTheFullCountdownAndWaits) {
    OpenTimed(3);
    EXPECT_EQ(timeText_->text, "03:00");
    EXPECT_FLOAT_EQ(tm()->TimeSlider->value(), 0);
    EXPECT_TRUE(Active(tm()->TimeObject));
    // While it waits for the first move it blinks, so the full time is seen to wait.
    float dimmest = 1, brightest = 0;
    // The extremes start at the opposite ends of the alpha range, so the sampled frames must
    // themselves reach both a dim and a nearly opaque value.
    for (int f = 0; f < 60; ++f) {
        Step();
        dimmest = std::min(dimmest, timeText_->color.a);
        brightest = std::max(brightest, timeText_->color.a);
    }
    EXPECT_LT(dimmest, 0.7f);
    EXPECT_GT(brightest, 0.95f);
    // 3 minutes are 180 seconds, and the 60 frames above have taken nothing from them.
    EXPECT_FLOAT_EQ(countdown()->timer, 180);
    gm()->MoveDidPerformed();
    Step(2);
    EXPECT_LT(countdown()->timer, 180);
    for (int f = 0; f < 30; ++f) {
        Step();
        EXPECT_EQ(timeText_->color.a, 1.f) << "running, it stops blinking";
    }
    // The other limit hides and stops.
    EXPECT_FALSE(Active(mm()->MovesObject));
    EXPECT_FALSE(mm()->gameObject().activeSelf());
}

TEST_F(LimitsTest, UntimedLevelSwitchesTheCountdownOff) {
    for (LevelType type : {LevelType::Standard, LevelType::MovesBased}) {
        Restart();
        TestLevelSpec spec;
        spec.levelType = type;
        Open(spec);
        EXPECT_FALSE(Active(tm()->TimeObject));
        EXPECT_FALSE(tm()->gameObject().activeSelf());
        // Resuming must not revive a countdown that the level does not use, so it still reads as
        // timed out.
        tm()->ResumeTimer();
        EXPECT_TRUE(countdown()->isTimedOut());
    }
}

TEST_F(LimitsTest, ExpiryIsReportedOnTheFrameAfterReachingZero) {
    Timer* t = Object::Create("T")->AddComponent<Timer>();
    t->autoStart = false;
    int changed = 0, expired = 0;
    t->OnTimeChanged += [&] { ++changed; };
    t->OnTimeout += [&] { ++expired; };
    Step();
    t->StartTimer(0.4f);
    // A half-second frame overshoots the 0.4 s left, so the timer must clamp to exactly 0 instead
    // of reading -0.1. The change is reported now and the timeout one frame later.
    Step(1, 0.5f);
    EXPECT_EQ(t->timer, 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(expired, 0);
    Step(1, 0.5f);
    EXPECT_EQ(expired, 1);
    // Further frames at zero repeat neither the timeout nor the change event.
    Step(3, 0.5f);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(changed, 1);
}

TEST_F(LimitsTest, TimeRunsOutIntoTheOutOfTimeScreen) {
    // 0.05 minutes are 3 seconds, so the checks fall at 2.9 s and 3.1 s after the move that starts
    // the countdown.
    OpenTimed(0.05f);
    board()->Move();
    StepSeconds(2.9);
    EXPECT_FALSE(Active(gm()->GameFailScreenOutOfTime));
    StepSeconds(0.2);
    EXPECT_TRUE(Active(gm()->GameFailScreenOutOfTime));
    EXPECT_EQ(timeText_->text, "00:00");
    EXPECT_EQ(rec_->Count("event:fail:1"), 1);
}

TEST_F(LimitsTest, FormatsMinutesAndSeconds) {
    Timer* t = Object::Create("T")->AddComponent<Timer>();
    // Fractions are cut off, not rounded, so 65.9 s reads 01:05. Minutes do not roll over into
    // hours: 6000 s reads 100:00.
    const std::pair<float, const char*> cases[] = {
        {65.9f, "01:05"}, {3600, "60:00"}, {0, "00:00"}, {59.99f, "00:59"}, {6000, "100:00"}};
    for (auto [seconds, text] : cases) {
        t->InitTimer(seconds);
        EXPECT_EQ(t->GetFormatedTime(), text) << seconds;
    }
}

TEST_F(LimitsTest, FreezeRunsDownOnlyWhileNoScreenIsOpen) {
    OpenTimed(3);
    board()->Move();
    StepSeconds(1);
    tm()->FreezeTimeForSeconds(5);
    const float frozenAt = countdown()->timer;
    // Of the 5 frozen seconds, 2 pass here, the 10 behind the pause screen do not count, and 2.9
    // more make 4.9. The last 0.2 s step crosses the end and the countdown moves again.
    StepSeconds(2);
    gm()->GamePauseScreen->SetActive(true);
    StepSeconds(10);
    gm()->GamePauseScreen->SetActive(false);
    StepSeconds(2.9);
    EXPECT_TRUE(tm()->timeFreezed);
    EXPECT_FLOAT_EQ(countdown()->timer, frozenAt);
    StepSeconds(0.2);
    EXPECT_FALSE(tm()->timeFreezed);
    EXPECT_LT(countdown()->timer, frozenAt);
}

TEST_F(LimitsTest, ContinuationNeedsTheFullPriceAndRestartsTheCountdown) {
    OpenTimed(0.01f);
    board()->Move();
    StepSeconds(1);
    ASSERT_TRUE(Active(gm()->GameFailScreenOutOfTime));
    // One coin short of the price of 1000: the purchase is refused whole, with no coins taken and
    // no time given.
    Prefs::SetInt("TotalCoins", 999);
    tm()->GiveMoreTimeWithCoinsAndContinueGameplayButtonPressed();
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 999);
    EXPECT_TRUE(countdown()->isTimedOut());

    Prefs::SetInt("TotalCoins", 1000);
    int given = 0;
    tm()->OnExtraTimeGiven += [&] { ++given; };
    tm()->GiveMoreTimeWithCoinsAndContinueGameplayButtonPressed();
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 0);
    EXPECT_EQ(given, 1);
    EXPECT_EQ(timeText_->text, "01:00");
    // The slider also reads 0 on a freshly opened level, so the bought minute counts as a new full
    // countdown.
    EXPECT_FLOAT_EQ(tm()->TimeSlider->value(), 0);
    // No move is made here: after a continuation the countdown runs on by itself.
    StepSeconds(1);
    EXPECT_LT(countdown()->timer, 60);
}

TEST_F(LimitsTest, WarningColourFollowsTheFirstThresholdReached) {
    OpenTimed(1);
    auto* warning = tm()->LessTimeRemainingObject.get();
    struct Case {
        float remaining;
        int colour;  // -1: hidden
    };
    // The colour index falls as time runs out, and 20 and 5 themselves already count as reached.
    for (auto c : {Case{25, -1}, Case{20, 2}, Case{7, 1}, Case{5, 0}, Case{0, 0}}) {
        countdown()->timer = c.remaining;
        tm()->UpdateUI();
        EXPECT_EQ(warning->activeSelf(), c.colour >= 0) << c.remaining;
        if (c.colour >= 0) {
            EXPECT_EQ(warning->GetComponent<Image>()->color,
                      tm()->LessTimeRemainingObjectColor[c.colour]);
        }
    }
    // A threshold with no colour of its own hides the warning instead of reading past the list.
    tm()->LessTimeRemainingObjectColor.resize(1);
    // 7 s selects index 1, as in the cases above, but the list now holds just index 0.
    countdown()->timer = 7;
    tm()->UpdateUI();
    EXPECT_FALSE(warning->activeSelf());
}

TEST_F(LimitsTest, WarningSoundRisesAndNeverGoesNaN) {
    OpenTimed(1);
    auto* sound = Object::Create("Warn")->AddComponent<AudioSource>();
    sound->SetClip(Synth::MakeClip("beep", Synth::Tone(Synth::Wave::Sine, 440, 0.2f)));
    tm()->LessTimeRemainingSoundEffect = sound;
    tm()->LessTimeRemainingSoundVolumeMin = 0.2f;
    tm()->LessTimeRemainingSoundVoluMax = 1.0f;
    tm()->LessTimeRemainingSoundPitchMin = 1.0f;
    tm()->LessTimeRemainingSoundPitchMax = 2.0f;
    countdown()->timer = 20;
    tm()->UpdateUI();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_NEAR(sound->volume(), 0.2f, 1e-5);
    // Volume and pitch rise with the share of the 20 s already gone: (20 - 5) / 20 = 0.75, giving
    // 0.2 + 0.75 * 0.8 = 0.8 and 1 + 0.75 * 1 = 1.75.
    countdown()->timer = 5;
    tm()->UpdateUI();
    EXPECT_NEAR(sound->volume(), 0.8f, 1e-5);
    EXPECT_NEAR(sound->pitch(), 1.75f, 1e-5);

    // With 0 as the sole threshold and no time left, a share taken of that threshold would be 0 /
    // 0, which is NaN.
    tm()->LessTimeRemainingSecondsAsscending = {0};
    countdown()->timer = 0;
    tm()->UpdateUI();
    EXPECT_TRUE(std::isfinite(sound->volume()));
    EXPECT_TRUE(std::isfinite(sound->pitch()));
    tm()->PauseTimer();
    EXPECT_FALSE(sound->isPlaying());

    // A countdown of zero length poses the same 0 / 0 risk for the slider.
    countdown()->InitTimer(0);
    tm()->UpdateUI();
    EXPECT_TRUE(std::isfinite(tm()->TimeSlider->value()));
}

TEST_F(LimitsTest, MoveBudgetCountsDownStopsAtZeroAndTakesAContinuation) {
    OpenMoves(30);
    EXPECT_EQ(movesText_->text, "30");
    EXPECT_FALSE(Active(tm()->TimeObject));
    for (int i = 0; i < 30; ++i) board()->Move();
    EXPECT_EQ(mm()->MovesRemaining, 0);
    EXPECT_TRUE(mm()->movesfinished);
    // A move beyond the budget must leave the count at 0, not take it to -1.
    board()->Move();
    EXPECT_EQ(mm()->MovesRemaining, 0);
    EXPECT_EQ(movesText_->text, "0");

    Prefs::SetInt("TotalCoins", 999);
    mm()->GiveMoreMovesWithCoinsAndContinueGameplayButtonPressed();
    EXPECT_EQ(mm()->MovesRemaining, 0);
    Prefs::SetInt("TotalCoins", 1000);
    mm()->GiveMoreMovesWithCoinsAndContinueGameplayButtonPressed();
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 0);
    EXPECT_EQ(mm()->MovesRemaining, 5);
    EXPECT_FALSE(mm()->movesfinished);
    // The continuation must also clear the finished flag, so that moves are counted again: 5
    // becomes 4.
    board()->Move();
    EXPECT_EQ(movesText_->text, "4");
}

TEST_F(LimitsTest, OutOfMovesIsRaisedTwoSecondsAfterZero) {
    OpenMoves(2);
    board()->Move();
    board()->Move();
    // The checks at 1.9 s and 2.1 s bracket the two-second wait after the last move.
    StepSeconds(1.9);
    EXPECT_FALSE(Active(gm()->GameFailScreenOutOfMoves));
    StepSeconds(0.2);
    EXPECT_TRUE(Active(gm()->GameFailScreenOutOfMoves));
    EXPECT_TRUE(mm()->movesfinishinvoked);
    // Staying at zero for longer must not report the same failure again.
    StepSeconds(5);
    EXPECT_EQ(rec_->Count("event:fail:1"), 1);

    // After a continuation spent again, it is raised again.
    gm()->GameFailScreenOutOfMoves->SetActive(false);
    mm()->GiveMoreMovesWithVideoAdAndContinueGameplayButtonPressed();
    EXPECT_TRUE(log_.HasLine("Give More Moves Please"));
    // Spending the five granted moves brings the count back to zero and starts a new two-second
    // wait.
    for (int i = 0; i < 5; ++i) board()->Move();
    StepSeconds(2.1);
    EXPECT_EQ(rec_->Count("event:fail:1"), 2);
}

TEST_F(LimitsTest, LastMoveThatWinsRaisesNoOutOfMoves) {
    OpenMoves(1);
    board()->Move();
    // The win lands inside the two-second wait, and the 3 s that follow pass the moment when the
    // failure would have been raised.
    StepSeconds(0.5);
    board()->Win();
    StepSeconds(3);
    EXPECT_FALSE(Active(gm()->GameFailScreenOutOfMoves));
    EXPECT_TRUE(Active(gm()->GameCompleteScreen));
    EXPECT_EQ(rec_->Count("event:fail:1"), 0);
}

TEST_F(LimitsTest, MoveWarningColoursAndHiddenPastTheColourList) {
    OpenMoves(12);
    auto* warning = mm()->LessMovesRemainingObject.get();
    EXPECT_FALSE(warning->activeSelf());
    board()->Move();
    board()->Move();
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_EQ(warning->GetComponent<Image>()->color, mm()->LessMovesRemainingObjectColor[1]);
    mm()->LessMovesRemainingObjectColor.resize(1);
    // 12 - 3 leaves 9 moves, which still select index 1, now gone from the list.
    board()->Move();
    EXPECT_FALSE(warning->activeSelf());
    for (int i = 0; i < 6; ++i) board()->Move();
    EXPECT_TRUE(warning->activeSelf());  // 3 left: the first colour still exists
}

}  // namespace
}  // namespace jam::test
