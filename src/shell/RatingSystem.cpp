/*
 * Decides when to ask for a rating, waits for a fitting moment and records the answer. Awake
 * registers the surviving instance as the event sink; Start checks hours and launches, and
 * EventDidOccur counts game events. Both hand a reason to ShowDialogue, which parks it in pending_
 * until Update finds a screen where the dialogue may open. The handler's buttons then write
 * preferences that the next launch check and event read, so state passes between runs through the
 * preference store and not through these objects.
 */
#include "shell/RatingSystem.h"

#include <algorithm>

#include "ads/AdInitializer.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefKey.h"
#include "shell/BackHandlers.h"
#include "shell/Prompts.h"
#include "shell/SceneNames.h"
#include "ui/CloseOnBack.h"

namespace jam::shell {

namespace {

namespace keys = meta::keys;

// The events the game reports; a rule naming anything else could never fire.
const char* const kKnownEvents[] = {"StartButtonPress", "GameStart",    "GameComplete",
                                    "GameFail",         "MainMenuExit", "GameplayExit",
                                    "AnyCoinPurchase"};

void StoreNow(const PrefKey<std::string>& key) {
    key.Set(FormatUtcTime(WallClock::Now()));
}

// An event rule's counter, under the event's own name.
int Counter(const std::string& eventName) {
    return PrefKey<int>{eventName.c_str(), 0}.Get();
}
void SetCounter(const std::string& eventName, int n) {
    PrefKey<int>{eventName.c_str(), 0}.Set(n);
}

// Hours from the stored date to now. An empty or unreadable date counts as now and is written
// again in the stored form; a date in the future counts as 0 hours.
float HoursSince(const PrefKey<std::string>& key, int64_t now) {
    auto then = ParseUtcTime(key.Get());
    if (!then) {
        Log::Warning(std::string("Rating: '") + key.name + "' is not a date; counting from now");
        key.Set(FormatUtcTime(now));
        return 0;
    }
    return static_cast<float>(std::max<int64_t>(0, now - *then)) / 3600.f;
}

}  // namespace

const char* Name(RatingDialogueType t) {
    switch (t) {
        case RatingDialogueType::None:
            return "None";
        case RatingDialogueType::DayBased:
            return "DayBased";
        case RatingDialogueType::LaunchCountBased:
            return "LaunchCountBased";
        case RatingDialogueType::EventBaseds:
            return "EventBaseds";
    }
    return "None";
}

void RatingSystem::Ensure(Template dialogue) {
    if (Instance) return;
    Object* o = Object::Create("RatingSystem");
    auto* r = o->AddComponent<RatingSystem>();
    r->RatingDialoguePrefab = std::move(dialogue);
}

void RatingSystem::Awake() {
    // A duplicate leaves with registered_ still false, which keeps its Start and OnDestroy from
    // counting a launch or touching the sink.
    if (Instance && Instance.get() != this) {
        Log::Info("Destroying" + gameObject().name);
        Object::Destroy(&gameObject());
        return;
    }
    gameObject().SetParent(nullptr);
    Object::DontDestroyOnLoad(&gameObject());
    Instance = this;
    registered_ = true;
    ads::AdInitializer::SetRatingEventSink(this);
    DropInvalidRules();
}

void RatingSystem::OnDestroy() {
    if (!registered_) return;
    if (ads::AdInitializer::Shared().ratingEvents == this)
        ads::AdInitializer::SetRatingEventSink(nullptr);
}

void RatingSystem::DropInvalidRules() {
    auto bad = [](const RateEvent& e) {
        bool known = std::any_of(std::begin(kKnownEvents), std::end(kKnownEvents),
                                 [&](const char* n) { return e.RateEventName == n; });
        // A limit below 1 must go too, because EventDidOccur takes a limit of 0 to mean that no
        // rule exists.
        if (known && e.RateEventLimit >= 1) return false;
        Log::Warning("Rating: the rule '" + e.RateEventName + "' with limit " +
                     std::to_string(e.RateEventLimit) + " is ignored");
        return true;
    };
    RatingEvents.erase(std::remove_if(RatingEvents.begin(), RatingEvents.end(), bad),
                       RatingEvents.end());
}

void RatingSystem::Start() {
    if (!registered_) return;
    const int64_t now = WallClock::Now();
    const std::string last = keys::LastLaunchTime.Get();
    Log::Info("Last Saved Time" + last);
    if (last.empty()) {
        Log::Info("Game Is Launching For The First Time");
        StoreNow(keys::DayBasedRatingTimeStart);
        HoursSinceLastLaunch = HoursSinceDayBasedRatingStarted = 0;
    } else {
        HoursSinceLastLaunch = HoursSince(keys::LastLaunchTime, now);
        HoursSinceDayBasedRatingStarted = HoursSince(keys::DayBasedRatingTimeStart, now);
        Log::Info("Hours Since Last Launch" + std::to_string(HoursSinceLastLaunch));
        Log::Info("Hours Since HoursSinceDayBasedRatingStarted" +
                  std::to_string(HoursSinceDayBasedRatingStarted));
    }
    LaunchCount = keys::LaunchedCount.Get() + 1;
    // Stored before the test, because ResetLaunchCount writes 0 when the launches are due; saving
    // afterwards would bring the old count back. Launches 1 to 5 stay under the default limit, the
    // sixth reaches it, and the next launch counts as 1 again.
    keys::LaunchedCount.Set(LaunchCount);
    RatingDialogueType t = TestLaunchConditions();
    if (t != RatingDialogueType::None) {
        Log::Info("Launch Conditions passed");
        // The measures move on as before, but a player who has rated is not asked again.
        if (keys::RatingSystemDisabled.Get() == 1)
            Log::Info("Rating: the player has rated already; no prompt");
        else
            ShowDialogue(t);
    }
    // Written last: any earlier and HoursSince above would measure from this launch.
    keys::LastLaunchTime.Set(FormatUtcTime(now));
}

RatingDialogueType RatingSystem::TestLaunchConditions() {
    const bool dayRemind = keys::DayBasedRatingRemindMeLatterStarted.Get() == 1;
    const bool countRemind = keys::LaunchCountRemindMeLatterStarted.Get() == 1;
    const float h = HoursSinceDayBasedRatingStarted;
    const int n = LaunchCount;
    // With the defaults, 5 hours and 3 launches are due by time (5 >= 4) but not by count (3 < 6):
    // OR gives DayBased and restarts the clock, leaving the launch count running, while AND gives
    // None and resets nothing. After a reminder the same 5 hours fall short of 6.
    const bool dayDue = h >= static_cast<float>(dayRemind ? OnLaunchDayReminder : OnLaunchDayLimit);
    const bool countDue = n >= (countRemind ? OnLaunchLaunchReminder : OnLaunchLaunchLimit);
    const bool passed =
        LaunchConditionType == ConditionType::AND ? dayDue && countDue : dayDue || countDue;
    RatingDialogueType result = RatingDialogueType::None;
    if (passed) {
        if (dayDue) {
            ResetDayBasedRatingTimeStart();
            result = RatingDialogueType::DayBased;
        }
        // Checked second, so when both are due both measures restart and LaunchCountBased is the
        // reason reported.
        if (countDue) {
            ResetLaunchCount();
            result = RatingDialogueType::LaunchCountBased;
        }
    }
    Log::Info(std::string("Testing Launch Conditions") + Name(result));
    return result;
}

void RatingSystem::EventDidOccur(const std::string& eventName) {
    // Two rules of one name count the event once; the smaller limit decides.
    int limit = 0;
    // Rules surviving DropInvalidRules have a limit of at least 1, so 0 can mark that no rule
    // matched. Limits of 3 and 5 under one name give 3.
    for (const auto& rule : RatingEvents)
        if (rule.RateEventName == eventName)
            limit = limit == 0 ? rule.RateEventLimit : std::min(limit, rule.RateEventLimit);
    if (limit == 0) return;
    const int counter = Counter(eventName) + 1;
    SetCounter(eventName, counter);
    Log::Info("Events Occured " + std::to_string(counter) + " Total Events To Occor " +
              std::to_string(limit) + " Event Name is " + eventName);
    // The counter lives in the preferences and so carries over between runs. At the default limit
    // of 3, counts 1 and 2 return here; the third goes back to 0 before the rated check, so it
    // restarts even when no dialogue follows.
    if (counter < limit) return;
    SetCounter(eventName, 0);
    Log::Info("Showing Event Based Rating Dialogue");
    if (keys::RatingSystemDisabled.Get() == 1) return;
    Log::Info("Showing Event Based Rating");
    ShowDialogue(RatingDialogueType::EventBaseds);
}

bool RatingSystem::DialogueOpen() const {
    // Checks activeSelf too, so a dialogue DoneRating has switched off no longer counts as open,
    // even if the object still exists.
    return RatingDialogueInstance && RatingDialogueInstance->activeSelf();
}

void RatingSystem::ShowDialogue(RatingDialogueType t) {
    // One dialogue at a time, and the one open keeps the reason it was opened for. It opens
    // from the next update on, so an ad asked for in the same call (the completion screen's
    // interstitial) is seen first and waited for.
    if (DialogueOpen() || pending_ != RatingDialogueType::None) return;
    pending_ = t;
}

bool RatingSystem::CanShowNow() const {
    const std::string& scene = Engine::Current().scenes().activeName();
    // The request waits in pending_ through these scenes, so a launch prompt due at start-up
    // appears on a later screen such as the main menu.
    if (scene == SceneNames::Start || scene == SceneNames::Loading) return false;
    return !SceneChangeUnderWay() && PromptMayOpen();
}

void RatingSystem::Update() {
    if (pending_ == RatingDialogueType::None || !CanShowNow()) return;
    RatingDialogueType t = pending_;
    // Cleared before opening, so a missing dialogue costs one warning and the request, not a
    // warning on each update.
    pending_ = RatingDialogueType::None;
    Open(t);
}

void RatingSystem::Open(RatingDialogueType t) {
    if (!RatingDialoguePrefab) {
        Log::Warning("Rating: no dialogue to show");
        return;
    }
    Object* d = Resources::Instantiate(RatingDialoguePrefab, nullptr);
    RatingDialogueInstance = d;
    if (!d) return;
    auto* handler = d->GetComponentInChildren<RatingDialogueHandler>(true);
    if (!handler) handler = d->AddComponent<RatingDialogueHandler>();
    handler->Type = t;
    // The back key dismisses it like any other open view.
    if (!d->GetComponentInChildren<ui::CloseOnBack>(true)) {
        // The callback holds a Ref and tests it, because the handler may be gone by the time the
        // back key comes.
        Ref<RatingDialogueHandler> h(handler);
        d->AddComponent<ui::CloseOnBack>()->OnBack = [h] {
            if (h) h->DoneRating();
        };
    }
}

void RatingSystem::ResetDayBasedRatingTimeStart() {
    StoreNow(keys::DayBasedRatingTimeStart);
}

void RatingSystem::ResetLaunchCount() {
    keys::LaunchedCount.Set(0);
}

// Restarting the hours and setting the flag go together: the next launch test then asks for 6
// hours from now, not 4.
void RatingSystem::StartDayBasedRatingRemindMeLatter() {
    ResetDayBasedRatingTimeStart();
    keys::DayBasedRatingRemindMeLatterStarted.Set(1);
}

void RatingSystem::StartLaunchCountRemindMeLatter() {
    ResetLaunchCount();
    keys::LaunchCountRemindMeLatterStarted.Set(1);
}

void RatingSystem::StopDayBasedRatingRemindMeLatter() {
    keys::DayBasedRatingRemindMeLatterStarted.Set(0);
}

void RatingSystem::StopLaunchCountRemindMeLatter() {
    keys::LaunchCountRemindMeLatterStarted.Set(0);
}

void RatingSystem::StopDayBasedRatingRemindMeLatterAndReset() {
    ResetDayBasedRatingTimeStart();
    StopDayBasedRatingRemindMeLatter();
}

void RatingSystem::StopLaunchCountRemindMeLatterAndReset() {
    ResetLaunchCount();
    StopLaunchCountRemindMeLatter();
}

void RatingSystem::ResetEventWithEventName(const std::string& eventName) {
    SetCounter(eventName, 0);
}

void RatingDialogueHandler::DoneRating() {
    if (done_) return;
    // Set before the object is switched off, so a call arriving during deactivation returns at
    // once.
    done_ = true;
    // Its pausing view lets go as it deactivates, giving back the time scale it found.
    Object* root = &gameObject();
    while (root->parent()) root = root->parent();
    // The climb to the root takes the whole dialogue away, since the handler may sit on a child.
    root->SetActive(false);
    Object::Destroy(root);
}

void RatingDialogueHandler::OnDestroy() {
    // Destroyed with its scene: the dialogue ends like a close, once.
    done_ = true;
}

void RatingDialogueHandler::StopReminderOfType() {
    if (Type == RatingDialogueType::DayBased) RatingSystem::StopDayBasedRatingRemindMeLatter();
    if (Type == RatingDialogueType::LaunchCountBased) RatingSystem::StopLaunchCountRemindMeLatter();
}

// Ends the dialogue and sets the flag that Start and EventDidOccur check before asking; while it
// is 1 they keep counting but show nothing.
void RatingDialogueHandler::RateButtonPressed() {
    if (done_) return;
    ads::AdInitializer::RateUsButtonPress();
    DoneRating();
    StopReminderOfType();
    keys::RatingSystemDisabled.Set(1);
}

// Resets no measure here: a launch-based reason already restarted its own in TestLaunchConditions,
// so the normal limit now runs from there.
void RatingDialogueHandler::NotNowButtonPressed() {
    if (done_) return;
    DoneRating();
    StopReminderOfType();
}

void RatingDialogueHandler::RemindMeLatterButtonPressed() {
    if (done_) return;
    // An event-based prompt has no reminder of its own, so it starts both: 12 launches or 6 hours
    // with the defaults.
    if (Type == RatingDialogueType::LaunchCountBased || Type == RatingDialogueType::EventBaseds)
        RatingSystem::StartLaunchCountRemindMeLatter();
    if (Type == RatingDialogueType::DayBased || Type == RatingDialogueType::EventBaseds)
        RatingSystem::StartDayBasedRatingRemindMeLatter();
    DoneRating();
}

}  // namespace jam::shell
