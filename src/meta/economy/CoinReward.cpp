/*
 * Runs a coin payout in stages: CountCoins resets the pile and starts the flights, the first
 * coin's landing starts the counter, and the end of the count leads to Finish. Finish hides the
 * pile, credits the balance if asked to and then notifies listeners. Two things keep overlapping
 * payouts apart: run_ lets late callbacks recognise that they are stale, and runPending lets an
 * amount be credited only once, whether by Finish, by OnDisable or by the next CountCoins.
 */
#include "meta/economy/CoinReward.h"

#include <algorithm>
#include <string>

#include "meta/economy/Balances.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using jam::Vec2;
namespace Tweens = jam::Tweens;

namespace jam::meta {

// Records the coins' resting pose once, before any flight has moved them. Later payouts restore
// from this record, because a finished flight leaves the coins at the target.
void CoinReward::Initialize() {
    jam::Object* pile = pileOfCoins.get();
    coinsAmount = pile ? pile->childCount() : 0;
    initialPos.clear();
    initialRotation.clear();
    for (int i = 0; i < coinsAmount; ++i) {
        jam::Object* c = pile->GetChild(i);
        auto* rt = c->GetComponent<jam::RectTransform>();
        initialPos.push_back(rt ? rt->anchoredPosition
                                : Vec2{c->transform.localPosition.x, c->transform.localPosition.y});
        initialRotation.push_back(c->transform.localEulerAngles().z);
    }
    // Speed 1 gives a pulse step of 0.1 s and speed 2 gives 0.05 s; the floor of 0.01 prevents
    // division by zero. It is computed only here, so a later change of speed does not alter the
    // pulse.
    counterScalePerValueDuration = (1.f / std::max(speed, 0.01f)) * 0.1f;
    counterIncrementDuration = 1.f;
    initialized = true;
}

// The anchored position that puts a coin over the target, whatever lies between them.
Vec2 CoinReward::TargetFor(jam::Object* coin) const {
    auto* rt = coin->GetComponent<jam::RectTransform>();
    jam::Object* target = tragetPos.get();
    // Without a target the coin's own position is returned, so it stays where it is.
    if (!rt || !target) return rt ? rt->anchoredPosition : Vec2{};
    auto* trt = target->GetComponent<jam::RectTransform>();
    if (!trt) return rt->anchoredPosition;
    jam::Canvas* canvas = rt->canvas();
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    Vec2 d = trt->ScreenCenter() - rt->ScreenCenter();
    // The screen offset is divided by the canvas scale, and y changes sign between the two spaces.
    // At scale 2, an offset of (100, 40) moves the anchored position by (50, -20).
    return rt->anchoredPosition + Vec2{d.x / scale, -d.y / scale};
}

void CoinReward::CountCoins() {
    if (!initialized) Initialize();
    // A payout still under way is credited and stopped before the next one replaces it: its
    // count must not run on and finish the new payout (hide the pile, end it early).
    if (runPending && SavesToBalance) SaveCoins();
    if (!runFinished) {
        counting_ = false;
        count.Kill();
        StopPulse();
        if (auto* fx = CoinIncrementEffect.get()) fx->Stop();
    }
    // From here on, callbacks of earlier payouts see a different number and do nothing.
    ++run_;
    // The amount is fixed at the start, so editing fromCoins or toCoins during the animation does
    // not change what is credited. It must follow the SaveCoins above, which still needs the
    // previous amount.
    runAmount = toCoins - fromCoins;
    runPending = true;
    runFinished = false;
    jam::Object* pile = pileOfCoins.get();
    if (!pile) {
        jam::Log::Warning("CoinReward on '" + object().name + "' has no pile of coins");
        return;
    }
    pile->SetActive(true);
    const float s = std::max(speed, 0.01f);
    // Both bounds matter: the saved poses cover coinsAmount coins, while the pile may have lost
    // children since they were recorded.
    for (int i = 0; i < coinsAmount && i < pile->childCount(); ++i) {
        jam::Object* coin = pile->GetChild(i);
        Tweens::Kill(coin);
        if (auto* rt = coin->GetComponent<jam::RectTransform>())
            rt->anchoredPosition = initialPos[i];
        coin->transform.SetLocalEulerAngles({0, 0, initialRotation[i]});
        // Coins start 0.1 s apart at any speed. At speed 1, coin 3 grows from 0.3 s, flies from
        // 0.6 s to 1.4 s and then shrinks.
        float d = 0.1f * i;
        Tweens::Scale(coin, 1.f, 0.5f / s).SetDelay(d).SetEase(jam::Ease::OutBack);
        Vec2 end = TargetFor(coin);
        jam::Ref<jam::RectTransform> rt(coin->GetComponent<jam::RectTransform>());
        jam::Tween move = Tweens::To<Vec2>([rt] { return rt ? rt->anchoredPosition : Vec2{}; },
                                           [rt](Vec2 v) {
                                               if (rt) rt->anchoredPosition = v;
                                           },
                                           end, 0.8f / s);
        move.SetTarget(coin).SetDelay(d + 0.3f / s).SetEase(jam::Ease::InBack);
        // Only the first coin starts the counter; the others are still arriving while it counts.
        if (i == 0) {
            jam::Ref<CoinReward> self(this);
            move.OnComplete([self, run = run_] {
                if (self && self->run_ == run) self->FirstCoinMoveDone();
            });
        }
        Tweens::Scale(coin, 0.f, 0.5f / s)
            .SetDelay(d + 0.3f / s + 0.8f / s)
            .SetEase(jam::Ease::OutBack);
    }
}

void CoinReward::FirstCoinMoveDone() {
    jam::Ref<CoinReward> self(this);
    if (auto* label = counter.get()) {
        pulse.Kill();
        pulse = Tweens::Scale(&label->object(), 1.25f, counterScalePerValueDuration)
                    .SetLoops(-1, jam::LoopType::Yoyo)
                    .SetEase(jam::Ease::InOutSine);
    }
    if (auto* fx = CoinIncrementEffect.get()) fx->Play();
    shown = fromCoins;
    const int target = toCoins;
    count.Kill();
    // The count belongs to this payout: a later payout kills it, and its callbacks check that
    // their payout is still the one running.
    const int run = run_;
    counting_ = true;
    count = Tweens::To<int>([self] { return self ? self->shown : 0; },
                            [self](int v) {
                                if (self) self->shown = v;
                            },
                            target, counterIncrementDuration);
    // The final value can be noticed both here and in OnComplete; runFinished makes the second
    // Finish do nothing.
    count.SetTarget(this).OnUpdate([self, target, run] {
        if (!self || self->run_ != run) return;
        int v = self->shown;
        if (auto* label = self->counter.get()) label->text = std::to_string(v);
        // With a target of 50 the pulse stops at 48, leaving the label time to settle back to its
        // normal size.
        if (target == v + 2) self->StopPulse();
        if (v == target) self->Finish();
    });
    count.OnComplete([self, run] {
        if (self && self->run_ == run) self->Finish();
    });
}

// The active check lets Finish call this again without starting a second shrink.
void CoinReward::StopPulse() {
    if (!pulse.IsActive()) return;
    pulse.Kill();
    if (auto* label = counter.get())
        Tweens::Scale(&label->object(), 1.f, counterScalePerValueDuration);
}

void CoinReward::Finish() {
    if (runFinished) return;
    // Set before the listeners run, so one of them may call CountCoins to start the next payout.
    runFinished = true;
    counting_ = false;
    // The pulse also stops when the count jumped past toCoins - 2.
    StopPulse();
    if (auto* pile = pileOfCoins.get()) pile->SetActive(false);
    if (auto* fx = CoinIncrementEffect.get()) fx->Stop();
    // Credited before the listeners are told, so they can read the new balance.
    if (SavesToBalance) SaveCoins();
    OnCountCoinsDone.Invoke();
}

void CoinReward::SaveCoins() {
    if (!runPending) return;
    // Cleared before the balance changes, so a nested call cannot credit the amount again.
    runPending = false;
    Balances::AddCoins(runAmount, "coin payout");
}

// Leaving early pays at once; if the count still ends later, SaveCoins finds nothing pending.
void CoinReward::OnDisable() {
    if (runPending && SavesToBalance) SaveCoins();
}

}  // namespace jam::meta
