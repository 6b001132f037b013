/*
 * Runs the level clock's display, warning and freeze on top of a Timer, which does the counting.
 * Awake subscribes to the Timer, so each reported change redraws the text, slider and warning, and
 * expiry silences the warning before the game manager is told. Init must set the level type first,
 * because resuming, pausing and the per-frame work do nothing for other types. A freeze pauses the
 * Timer and is counted down separately in Update.
 */
#include "game/flow/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "game/flow/GameManager.h"
#include "meta/economy/Balances.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

using jam::meta::Balances;

namespace jam::game::flow {

void TimeManager::Awake() {
    if (!jam::RegisterFirstInstance(Instance, this))
        jam::Log::Warning("TimeManager: a second countdown in the scene is ignored");
    if (!timer) timer = GetComponent<Timer>();
    if (auto* t = timer.get()) {
        // The display follows every frame the countdown runs, and its expiry ends the level.
        t->OnTimeChanged += [self = jam::Ref<TimeManager>(this)] {
            if (self) self->UpdateUI();
        };
        // The callbacks hold a Ref and test it, so a Timer that outlives this component does not
        // call into a destroyed one.
        t->OnTimeout += [self = jam::Ref<TimeManager>(this)] {
            if (self) self->OnTimeOut();
            if (auto* gm = Managers::GameManager::Instance.get()) gm->OnTimeOut();
        };
    } else {
        jam::Log::Warning("TimeManager: no Timer on its object; the countdown cannot run");
    }
    if (auto* s = LessTimeRemainingSoundEffect.get()) {
        // The loop must stay silent at scene start; CheckLessTimeRemaining starts it once a
        // threshold is reached.
        s->playOnAwake = false;
        s->SetLoop(true);
        s->Stop();
    }
}

void TimeManager::Init(LevelType lType, float timeInMinutes) {
    levelType = lType;
    if (lType == LevelType::TimeBased) {
        if (auto* o = TimeObject.get()) o->SetActive(true);
        // The level gives minutes and the Timer takes seconds: 1.5 becomes 90. The clock is set
        // but not running until ResumeTimer.
        if (auto* t = timer.get()) t->InitTimer(timeInMinutes * 60.f);
        UpdateUI();
    } else {
        if (auto* o = TimeObject.get()) o->SetActive(false);
        gameObject().SetActive(false);
    }
}

void TimeManager::ResumeTimer() {
    // Resume requests are refused during a freeze, so nothing but the end of the freeze gets past
    // this guard.
    if (timeFreezed || levelType != LevelType::TimeBased) return;
    if (auto* t = timer.get()) t->ResumeTimer();
}

void TimeManager::PauseTimer() {
    if (levelType != LevelType::TimeBased) return;
    if (auto* t = timer.get()) t->PauseTimer();
    // The loop would otherwise play on while the clock stands; the next UpdateUI within a
    // threshold starts it again.
    StopWarningSound();
}

void TimeManager::UpdateUI() {
    auto* t = timer.get();
    if (!t) return;
    if (auto* text = TimeText.get()) text->text = t->GetFormatedTime();
    if (auto* slider = TimeSlider.get()) slider->SetValue(t->GetTimeElapsedPercentage());
    CheckLessTimeRemaining();
}

void TimeManager::CheckLessTimeRemaining() {
    auto* t = timer.get();
    if (!t) return;
    // The first threshold not below the remaining time wins, which is the tightest one only if the
    // list ascends. With 10 and 30, 20 s left gives index 1 and 8 s gives index 0.
    int index = -1;
    for (size_t i = 0; i < LessTimeRemainingSecondsAsscending.size(); ++i) {
        if (t->timer <= static_cast<float>(LessTimeRemainingSecondsAsscending[i])) {
            index = static_cast<int>(i);
            break;
        }
    }
    // A threshold without a colour shows no warning rather than a colour from past the list.
    if (index < 0 || index >= static_cast<int>(LessTimeRemainingObjectColor.size())) {
        if (auto* o = LessTimeRemainingObject.get()) o->SetActive(false);
        return;
    }
    if (auto* o = LessTimeRemainingObject.get()) {
        o->SetActive(true);
        if (auto* img = o->GetComponent<jam::Image>())
            img->color = LessTimeRemainingObjectColor[index];
    }
    const float p = GetLessTimeRemainingPercentage();
    if (auto* s = LessTimeRemainingSoundEffect.get()) {
        if (!s->isPlaying()) s->Play();
        // Volume and pitch rise linearly as p falls. With a largest threshold of 30 and 15 s left,
        // p is 0.5, so the default ranges give volume 0.6 and pitch 1.25.
        s->SetVolume(LessTimeRemainingSoundVolumeMin +
                     (1 - p) * (LessTimeRemainingSoundVoluMax - LessTimeRemainingSoundVolumeMin));
        s->SetPitch(LessTimeRemainingSoundPitchMin +
                    (1 - p) * (LessTimeRemainingSoundPitchMax - LessTimeRemainingSoundPitchMin));
    }
}

float TimeManager::GetLessTimeRemainingPercentage() const {
    auto* t = timer.get();
    if (!t || LessTimeRemainingSecondsAsscending.empty()) return 0;
    const float largest = static_cast<float>(LessTimeRemainingSecondsAsscending.back());
    if (!(largest > 0)) return 0;
    const float p = t->timer / largest;
    return std::isfinite(p) ? std::clamp(p, 0.f, 1.f) : 0.f;
}

void TimeManager::OnTimeOut() {
    StopWarningSound();
}

void TimeManager::FreezeTimeForSeconds(float timeInSeconds) {
    // Set before StartGameplay, so a ResumeTimer call made during it is refused. A second freeze
    // replaces the seconds left of the first; they do not add up.
    timeFreezed = true;
    freezeTimeRemaining = timeInSeconds;
    if (auto* gm = Managers::GameManager::Instance.get()) gm->StartGameplay();
    PauseTimer();
}

void TimeManager::ResumeTimerFreeze() {
    // Must be cleared before ResumeTimer, which returns early while it is set.
    timeFreezed = false;
    ResumeTimer();
    OnFreezeFinished.Invoke();
}

void TimeManager::ShowWaitingForFirstMove() {
    auto* text = TimeText.get();
    auto* t = timer.get();
    if (!text || !t) return;
    // A countdown set but not yet started (it starts with the first move) blinks, so the player
    // sees that it waits rather than take the full time shown for a stuck clock. At its dimmest
    // it still reads on its box (5.6:1).
    const bool waiting = t->timeout && t->timer >= t->startTime && !timeFreezed;
    // Unscaled time keeps the blink going when game time is stopped. The reset to 0 makes the next
    // wait begin at full opacity, since cos(0) is 1.
    waitingBlink_ = waiting ? waitingBlink_ + jam::Time::unscaledDeltaTime() : 0;
    Color c = text->color;
    c.a =
        waiting ? 0.6f + 0.4f * (0.5f + 0.5f * std::cos(waitingBlink_ * kWaitingBlinkSpeed)) : 1.f;
    text->color = c;
}

void TimeManager::Update() {
    if (levelType != LevelType::TimeBased) return;
    ShowWaitingForFirstMove();
    if (!timeFreezed) return;
    auto* gm = Managers::GameManager::Instance.get();
    // An open screen holds the freeze, so the player loses none of its seconds there.
    if (gm && gm->isAnyScreenActive()) return;
    freezeTimeRemaining -= jam::Time::deltaTime();
    if (freezeTimeRemaining < 0) ResumeTimerFreeze();
}

void TimeManager::GiveMoreTimeWithCoinsAndContinueGameplayButtonPressed() {
    if (!Balances::SpendCoins(ExtraTimePrice, "extra time")) return;
    GiveMoreTime(ExtraTimeToGive);
}

void TimeManager::GiveMoreTimeWithVideoAdAndContinueGameplayButtonPressed() {
    GiveMoreTime(ExtraTimeToGive);
}

void TimeManager::GiveMoreTime(float timeToGive) {
    if (auto* gm = Managers::GameManager::Instance.get()) gm->StartGameplay();
    // The extension becomes a new countdown rather than being added to the old one: 1 minute
    // starts a 60 s clock, and the slider measures against that length.
    if (auto* t = timer.get()) t->StartTimer(timeToGive * 60.f);
    UpdateUI();
    OnExtraTimeGiven.Invoke();
}

void TimeManager::StopWarningSound() {
    if (auto* s = LessTimeRemainingSoundEffect.get()) s->Stop();
}

}  // namespace jam::game::flow
