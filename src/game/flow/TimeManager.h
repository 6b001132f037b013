#pragma once
#include <vector>

#include "game/flow/LevelType.h"
#include "game/flow/Timer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace jam::game::flow {

// The countdown of a time-based level: its display, the warning colours and rising warning
// sound as time runs out, the freeze booster and the paid or rewarded extension. The level
// holder calls Init when it starts; a level of another type hides the display and switches
// this object off.
class TimeManager : public jam::Component {
public:
    // The first one created wins; a destroyed instance counts as absent.
    static inline jam::Ref<TimeManager> Instance;

    jam::Ref<Timer> timer;
    LevelType levelType = LevelType::Standard;

    jam::Ref<jam::Object> TimeObject;
    jam::Ref<jam::Text> TimeText;
    jam::Ref<jam::Slider> TimeSlider;
    // Warning display; its Image takes the colour of the threshold reached.
    jam::Ref<jam::Object> LessTimeRemainingObject;
    std::vector<int> LessTimeRemainingSecondsAsscending;
    std::vector<jam::Color> LessTimeRemainingObjectColor;
    jam::Ref<jam::AudioSource> LessTimeRemainingSoundEffect;
    float LessTimeRemainingSoundVolumeMin = 0.2f, LessTimeRemainingSoundVoluMax = 1.0f;
    float LessTimeRemainingSoundPitchMin = 1.0f, LessTimeRemainingSoundPitchMax = 1.5f;

    float ExtraTimeToGive = 1.0f;  // minutes
    int ExtraTimePrice = 1000;     // coins
    jam::CallbackList OnExtraTimeGiven;

    bool timeFreezed = false;
    float freezeTimeRemaining = 0;  // seconds
    jam::CallbackList OnFreezeFinished;

    void Init(LevelType lType, float timeInMinutes);
    void ResumeTimer();
    void PauseTimer();
    void UpdateUI();
    void CheckLessTimeRemaining();
    // Remaining time over the largest threshold: 1 at that threshold, 0 at expiry. Kept within
    // 0..1, and 0 when there is no positive threshold, so volume and pitch stay in their range.
    float GetLessTimeRemainingPercentage() const;
    void OnTimeOut();
    void FreezeTimeForSeconds(float timeInSeconds);
    void ResumeTimerFreeze();
    void GiveMoreTimeWithCoinsAndContinueGameplayButtonPressed();
    void GiveMoreTimeWithVideoAdAndContinueGameplayButtonPressed();

    void Awake() override;
    void Update() override;

private:
    static constexpr float kWaitingBlinkSpeed = 5;  // radians a second
    void GiveMoreTime(float timeToGive);
    void StopWarningSound();
    void ShowWaitingForFirstMove();
    float waitingBlink_ = 0;
};

}  // namespace jam::game::flow
