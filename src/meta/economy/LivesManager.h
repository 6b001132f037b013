#pragma once
#include <cstdint>
#include <string>

#include "meta/progress/PrefKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::meta {

// The stock of lives and its refill clock. A give-up costs a life; one comes back for every
// 30 minutes of wall-clock time since the clock was last set, whether the game ran or not.
// Nothing is cached: every operation reads "Lives" and "LiveConsumedTime" again, so two
// managers in two scenes always agree and a restart loses nothing.
class LivesManager : public Component {
public:
    static constexpr int MaxLives = 5;
    static constexpr float TimeInMinutesToRefillHeaert = 30.0f;
    static constexpr int64_t kRefillSeconds =
        static_cast<int64_t>(TimeInMinutesToRefillHeaert) * 60;

    // The first one created while none is alive registers itself.
    static inline Ref<LivesManager> Instance;

    // The count after any refill that is due. The first read ever stores MaxLives.
    static int GetLives();
    static bool isLivesFull() { return GetLives() == MaxLives; }
    static bool isLivesFinished() { return GetLives() <= 0; }
    static bool CanConsumeLive() { return GetLives() > 0; }
    // Spends one life; from a full stock it starts the refill clock. False with none left.
    static bool ConsumeLive();
    // Adds lives up to MaxLives; n <= 0 does nothing. The refill clock is not touched.
    static void IncrementLive(int livesToIncrement);
    // Applies a due refill; true if one was applied.
    static bool TestTimedRefillLive();
    // Seconds until the clock has run one interval; negative once a refill is due. Never more
    // than one interval: a stored time in the future is taken as now.
    static int64_t GetTimeInMinutesRemainingToRefilLive();
    static void ResetTime();

    // The time to the next life as minutes and two-digit seconds ("4:07", "29:59"); hours are
    // never shown, the wait being at most one interval.
    static std::string RemainingTimeText();

    static std::string GetLivesSaveKey() { return keys::Lives.name; }
    static std::string GetLiveConsumedTimeSaveKey() { return keys::LiveConsumedTime.name; }

    void Awake() override;

private:
    static int ReadCount();
    static void RefillTimedLive(int64_t remainingSeconds);
};

}  // namespace jam::meta
