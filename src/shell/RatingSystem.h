#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ads/IRatingEventSink.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace jam {
class Object;
}

namespace jam::shell {

enum class ConditionType { AND = 0, OR = 1 };
enum class RatingDialogueType { None = 0, DayBased = 1, LaunchCountBased = 2, EventBaseds = 3 };
const char* Name(RatingDialogueType t);

// One event rule: the prompt opens when the named event has occurred RateEventLimit times.
struct RateEvent {
    std::string RateEventName;
    int RateEventLimit = 0;
};

// Asks the player to rate the game: at launch when enough hours or launches have passed since
// the prompt was last due, and when a game event has occurred often enough. One instance lives
// for the whole run (the first one wins); it counts the events the ad framework reports.
// Dates are stored as "YYYY-MM-DDTHH:MM:SSZ" on the engine's wall clock.
class RatingSystem : public Component, public ads::IRatingEventSink {
public:
    static inline Ref<RatingSystem> Instance;

    int OnLaunchDayLimit = 4;  // hours
    int OnLaunchDayReminder = 6;
    int OnLaunchLaunchLimit = 6;  // launches
    int OnLaunchLaunchReminder = 12;
    ConditionType LaunchConditionType = ConditionType::OR;
    std::vector<RateEvent> RatingEvents = {{"GameComplete", 3}};

    float HoursSinceLastLaunch = 0;
    float HoursSinceDayBasedRatingStarted = 0;
    int LaunchCount = 0;

    Template RatingDialoguePrefab;
    Ref<Object> RatingDialogueInstance;

    // The persistent instance, created with the dialogue the game uses when none exists yet.
    static void Ensure(Template dialogue);

    void EventDidOccur(const std::string& eventName) override;
    RatingDialogueType TestLaunchConditions();

    static void ResetDayBasedRatingTimeStart();
    static void ResetLaunchCount();
    static void StartDayBasedRatingRemindMeLatter();
    static void StartLaunchCountRemindMeLatter();
    static void StopDayBasedRatingRemindMeLatter();
    static void StopLaunchCountRemindMeLatter();
    static void StopDayBasedRatingRemindMeLatterAndReset();
    static void StopLaunchCountRemindMeLatterAndReset();
    static void ResetEventWithEventName(const std::string& eventName);

    bool DialogueOpen() const;
    // A dialogue is up or waits for the next screen.
    bool Busy() const { return DialogueOpen() || pending_ != RatingDialogueType::None; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Opens the dialogue now, or in the next scene that can show it when this one is on its
    // way out (or is a loading screen).
    void ShowDialogue(RatingDialogueType t);
    bool CanShowNow() const;
    void Open(RatingDialogueType t);
    void DropInvalidRules();

    bool registered_ = false;
    RatingDialogueType pending_ = RatingDialogueType::None;
};

// The rating dialogue's buttons. Whichever comes first of a button and the dialogue's end
// finishes it; nothing after that does anything.
class RatingDialogueHandler : public Component {
public:
    RatingDialogueType Type = RatingDialogueType::None;

    void RateButtonPressed();
    void NotNowButtonPressed();
    void RemindMeLatterButtonPressed();
    void DoneRating();
    bool done() const { return done_; }

    void OnDestroy() override;

private:
    void StopReminderOfType();
    bool done_ = false;
};

}  // namespace jam::shell
