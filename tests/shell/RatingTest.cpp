/*
 * Checks when the rating system asks for a rating and what it saves. Launch plays one start of the
 * game: a fresh engine, a set clock, a newly built system, then one frame, and it reports the
 * dialogue that opened. Prefs outlive the engine, so launch counts, start times and event counts
 * build up from one Launch to the next, and the order of launches in a test matters. Event feeds
 * the other route to a dialogue, counted game events, and Close ends a dialogue through one of its
 * buttons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ads/AdInitializer.h"
#include "harness/Harness.h"
#include "platform/core/Object.h"
#include "platform/device/Device.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "shell/MenuDialogues.h"
#include "shell/RatingSystem.h"
#include "shell/SceneQuery.h"

using jam::shell::FindInActiveScene;

namespace jam::test {
namespace {

using shell::ConditionType;
using shell::RatingDialogueHandler;
using shell::RatingDialogueType;
using shell::RatingSystem;

constexpr int64_t kHour = 3600;

class RatingTest : public EngineTest {
protected:
    const int64_t t0 = *ParseUtcTime("2026-12-24T08:00:00Z");

    // One run of the game at `at`: a new engine on the same saved prefs and a rating system,
    // configured before it wakes; the type of the dialogue it opened, if any.
    RatingDialogueType Launch(int64_t at, const std::function<void(RatingSystem&)>& config = {}) {
        Restart();
        WallClock::Set(at);
        engine().BeginBuild();
        auto* r = Object::Create("RatingSystem")->AddComponent<RatingSystem>();
        r->RatingDialoguePrefab = shell::RatingDialogue;
        if (config) config(*r);
        engine().EndBuild();
        Step();
        return Open();
    }
    static RatingDialogueHandler* Dialogue() {
        auto* h = FindInActiveScene<RatingDialogueHandler>();
        return h && h->gameObject().activeInHierarchy() ? h : nullptr;
    }
    static RatingDialogueType Open() {
        auto* h = Dialogue();
        return h ? h->Type : RatingDialogueType::None;
    }
    // Dialogue returns a single handler, so stacking is checked by counting the handlers under the
    // scene's roots that are not done.
    static int DialogueCount() {
        int n = 0;
        for (auto& root : Engine::Current().scenes().active().roots())
            for (auto* h : root->GetComponentsInChildren<RatingDialogueHandler>(false))
                n += h->done() ? 0 : 1;
        return n;
    }
    // The raises all fall in one frame; the step after them lets a dialogue they open appear.
    void Event(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) ads::AdInitializer::RaiseRatingEvent(name);
        Step();
    }
    // The assert ends Close alone, not the calling test, and keeps a button from being pressed on
    // a null handler.
    void Close(void (RatingDialogueHandler::*button)()) {
        auto* h = Dialogue();
        ASSERT_NE(h, nullptr);
        (h->*button)();
        Step();
    }
};

TEST_F(RatingTest, TheLaunchPromptCountsLaunchesAndHoursByTheRulesOr) {
    EXPECT_EQ(Launch(t0), RatingDialogueType::None);
    EXPECT_EQ(Prefs::GetInt("LaunchedCount"), 1);
    EXPECT_EQ(Prefs::GetString("DayBasedRatingTimeStart"), "2026-12-24T08:00:00Z");
    EXPECT_TRUE(log_.HasLine("Game Is Launching For The First Time"));
    // Launches two to five come two to five minutes after the first, so neither the count nor the
    // hours are enough.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(Launch(t0 + i * 60), RatingDialogueType::None) << i;
    // The sixth launch within the hour opens the launch-count prompt and restarts the count.
    EXPECT_EQ(Launch(t0 + 600), RatingDialogueType::LaunchCountBased);
    EXPECT_EQ(Prefs::GetInt("LaunchedCount"), 0);
    Close(&RatingDialogueHandler::NotNowButtonPressed);

    // Five hours on: the day prompt, with its start moved to now.
    EXPECT_EQ(Launch(t0 + 5 * kHour), RatingDialogueType::DayBased);
    // 08:00 plus five hours is 13:00: the next wait is measured from this prompt.
    EXPECT_EQ(Prefs::GetString("DayBasedRatingTimeStart"), "2026-12-24T13:00:00Z");
}

TEST_F(RatingTest, BothDueGivesTheLaunchCountPromptAndRestartsBoth) {
    // Five quiet launches bring the count one short, so the sixth, five hours in, meets both rules
    // at once.
    for (int i = 0; i < 5; ++i) Launch(t0 + i * 60);
    EXPECT_EQ(Launch(t0 + 5 * kHour), RatingDialogueType::LaunchCountBased);
    EXPECT_EQ(Prefs::GetInt("LaunchedCount"), 0);
    EXPECT_EQ(Prefs::GetString("DayBasedRatingTimeStart"), "2026-12-24T13:00:00Z");
}

TEST_F(RatingTest, WithAndTenLaunchesWithinTwoHoursAskNothingAndTheFirstAfterFourDoes) {
    auto both = [](RatingSystem& r) { r.LaunchConditionType = ConditionType::AND; };
    // Launches 12 minutes apart put the tenth at 108 minutes. The count is past its limit by then,
    // but AND also wants the hours, which the launch at four hours brings.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Launch(t0 + i * 12 * 60, both), RatingDialogueType::None) << i;
    EXPECT_EQ(Launch(t0 + 4 * kHour, both), RatingDialogueType::LaunchCountBased);
}

TEST_F(RatingTest, RemindMeLaterOnTheDayPromptWaitsTheReminderHoursFromNow) {
    // The four launches in this test stay below the launch-count limit, so what opens is down to
    // the hours alone.
    Launch(t0);
    ASSERT_EQ(Launch(t0 + 5 * kHour), RatingDialogueType::DayBased);
    Close(&RatingDialogueHandler::RemindMeLatterButtonPressed);
    EXPECT_EQ(Prefs::GetInt("DayBasedRatingRemindMeLatterStarted"), 1);
    EXPECT_EQ(Launch(t0 + 10 * kHour), RatingDialogueType::None);  // 5 hours of the 6
    EXPECT_EQ(Launch(t0 + 11 * kHour), RatingDialogueType::DayBased);
    Close(&RatingDialogueHandler::NotNowButtonPressed);
    EXPECT_EQ(Prefs::GetInt("DayBasedRatingRemindMeLatterStarted"), 0);
}

TEST_F(RatingTest, AnUnreadableOrFutureDateCountsAsNowAndIsRepaired) {
    Launch(t0);
    for (const char* stored : {"24/12/2026 03:00:00", "", "2027-01-01T00:00:00Z"}) {
        Prefs::SetString("DayBasedRatingTimeStart", stored);
        EXPECT_EQ(Launch(t0 + 9 * kHour), RatingDialogueType::None) << stored;
        // Repaired to the launch's time unless it was a real (if future) date.
        const std::string now = FormatUtcTime(t0 + 9 * kHour);
        // The T picks out the one readable date. For that one the test leaves open what is stored
        // and checks just that nothing is asked and the hours are not negative.
        if (std::string(stored).find('T') == std::string::npos) {
            EXPECT_EQ(Prefs::GetString("DayBasedRatingTimeStart"), now) << stored;
        }
        EXPECT_GE(RatingSystem::Instance->HoursSinceDayBasedRatingStarted, 0.f);
        Prefs::SetInt("LaunchedCount", 0);
    }
}

TEST_F(RatingTest, TheThirdCompletedLevelAsksAndAfterRateNothingAsksAgain) {
    Launch(t0);
    Event("GameComplete", 2);
    EXPECT_EQ(Prefs::GetInt("GameComplete"), 2);
    EXPECT_EQ(Open(), RatingDialogueType::None);
    Event("GameComplete");
    EXPECT_EQ(Open(), RatingDialogueType::EventBaseds);
    EXPECT_EQ(Prefs::GetInt("GameComplete"), 0);
    Close(&RatingDialogueHandler::RateButtonPressed);
    ASSERT_EQ(Device::OpenedURLs().size(), 1u);  // the game's store page
    EXPECT_NE(Device::OpenedURLs()[0].find("jamboree"), std::string::npos)
        << Device::OpenedURLs()[0];
    EXPECT_EQ(Prefs::GetInt("RatingSystemDisabled"), 1);
    // Once the system is disabled the events are not even counted, so the key stays at 0 after
    // three more.
    Event("GameComplete", 3);
    EXPECT_EQ(Prefs::GetInt("GameComplete"), 0);
    EXPECT_EQ(Open(), RatingDialogueType::None);
}

TEST_F(RatingTest, ADialogueEndsOnceWhateverEndsItAndGivesBackTheTimeScaleItFound) {
    Launch(t0);
    // A scale of 0.5 differs from both the normal 1 and the dialogue's 0.01, so the last check can
    // tell a restored value from a reset one.
    Time::SetTimeScale(0.5f);
    Event("GameComplete", 3);
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    // An event at its limit again neither stacks a second dialogue nor retypes this one.
    Event("GameComplete", 3);
    EXPECT_EQ(DialogueCount(), 1);

    // Rate and Not now in one frame: the store page opens once, the later button does nothing.
    auto* h = Dialogue();
    h->RateButtonPressed();
    // With no step in between, the dialogue is still there to be called, yet the first ending has
    // to win: one page opened and no reminder started.
    h->NotNowButtonPressed();
    h->RemindMeLatterButtonPressed();
    h->DoneRating();
    Step();
    EXPECT_EQ(Device::OpenedURLs().size(), 1u);
    EXPECT_EQ(Prefs::GetInt("DayBasedRatingRemindMeLatterStarted"), 0);
    EXPECT_EQ(Dialogue(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(RatingTest, AnEventAtItsLimitLeavesAnOpenLaunchPromptAsItIs) {
    Launch(t0);
    ASSERT_EQ(Launch(t0 + 5 * kHour), RatingDialogueType::DayBased);
    Event("GameComplete", 3);
    EXPECT_EQ(DialogueCount(), 1);
    EXPECT_EQ(Open(), RatingDialogueType::DayBased);
    // The count restarts though no dialogue of its own opened, so the events are spent and do not
    // wait their turn.
    EXPECT_EQ(Prefs::GetInt("GameComplete"), 0);
}

TEST_F(RatingTest, RulesThatCouldNeverFireAreIgnoredAndOneEventCountsOnce) {
    auto rules = [](RatingSystem& r) {
        // Two rules name GameStart, yet one event adds 1 and not 2; the lower limit, 2, is the one
        // that fires.
        r.RatingEvents = {{"Nonsense", 3}, {"GameFail", 0}, {"GameStart", 4}, {"GameStart", 2}};
    };
    Launch(t0, rules);
    EXPECT_TRUE(log_.Contains("the rule 'Nonsense' with limit 3 is ignored"));
    EXPECT_TRUE(log_.Contains("the rule 'GameFail' with limit 0 is ignored"));
    Event("GameFail", 5);
    EXPECT_FALSE(Prefs::HasKey("GameFail"));
    Event("GameStart");
    EXPECT_EQ(Prefs::GetInt("GameStart"), 1);
    Event("GameStart");
    EXPECT_EQ(Open(), RatingDialogueType::EventBaseds);
}

TEST_F(RatingTest, ASecondRatingSystemRemovesItselfAndTheFirstKeepsCounting) {
    Launch(t0);
    auto* second = Object::Create("Second")->AddComponent<RatingSystem>();
    EXPECT_TRUE(log_.HasLine("DestroyingSecond"));
    Step();
    // Here second is compared as an address and not followed, since its object may be gone after
    // the step.
    EXPECT_FALSE(second == RatingSystem::Instance.get());
    Event("GameComplete", 3);
    EXPECT_EQ(DialogueCount(), 1);
}

}  // namespace
}  // namespace jam::test
