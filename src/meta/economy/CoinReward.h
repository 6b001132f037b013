#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/tween/Tween.h"

namespace jam {
class Text;
}

namespace jam::meta {

// The animated coin payout: a pile of coin images flies to the counter, then the counter counts
// up from fromCoins to toCoins.
class CoinReward : public jam::Component {
public:
    jam::Ref<jam::Object> pileOfCoins;
    jam::Ref<jam::Text> counter;
    jam::Ref<jam::Object> tragetPos;
    int fromCoins = 0;
    int toCoins = 0;
    jam::Ref<jam::AudioSource> CoinIncrementEffect;
    jam::CallbackList OnCountCoinsDone;
    float speed = 1.f;
    // A payout of the balance (the level-complete screen, the spinners) rather than a count of
    // level coins: its amount is credited once, when the count ends or when the screen is left
    // before that.
    bool SavesToBalance = false;

    std::vector<jam::Vec2> initialPos;
    std::vector<float> initialRotation;  // degrees about z
    int coinsAmount = 0;
    bool initialized = false;
    float counterScalePerValueDuration = 0.1f;
    float counterIncrementDuration = 1.f;

    // Starts a payout. One still running is credited (when it saves to the balance) and stopped
    // first, without its OnCountCoinsDone: each done belongs to the count that reached its end.
    void CountCoins();
    void FirstCoinMoveDone();
    // Credits this payout's amount (toCoins - fromCoins) to the balance read now, once per
    // payout, however often it is called.
    void SaveCoins();
    // The counter is counting: from the first coin's arrival until the count reaches toCoins.
    bool counting() const { return counting_; }
    // A payout was started and has not finished its count (or been replaced) yet.
    bool running() const { return !runFinished; }

    void OnDisable() override;

private:
    void Initialize();
    void Finish();
    void StopPulse();
    jam::Vec2 TargetFor(jam::Object* coin) const;

    int runAmount = 0;
    bool runPending = false;  // a payout started and not credited yet
    bool runFinished = true;
    int shown = 0;
    int run_ = 0;
    bool counting_ = false;  // which payout is running; a new CountCoins starts the next
    jam::Tween pulse, count;
};

}  // namespace jam::meta
