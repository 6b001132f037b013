#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/prefs/PrefKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace jam::game::boosters {

class Booster;

// The boosters of the engine: while one of them runs an effect on the board, every booster
// button waits, so overlapping presses never act on the same goods twice.
class BoosterEffects : public jam::EngineService {
public:
    std::vector<jam::Ref<Booster>> boosters;
    bool AnyRunning() const;
    // Every effect under way ends now (see Booster::FinishEffect).
    void FinishAll();
};

// One booster of the in-level row: a free-use button with its count, a rewarded-video button
// once the free uses are spent, and a lock "LVL n" below the level that unlocks it. Free uses
// are counted per installation under the booster's pref key, created with the allowance on
// the first read and never taken below zero. A press does nothing, and spends nothing, while
// the booster cannot act (see CanApply) or while any booster's effect runs.
class Booster : public jam::Component {
public:
    jam::Ref<jam::Object> Lock;
    jam::Ref<jam::Text> LevelDisplay;
    // Saved level index from which the booster is usable.
    int RequiredLevelToUnlock = 5;
    // The booster's whole view: hidden on levels it does not apply to.
    jam::Ref<jam::Object> view;

    jam::Ref<jam::Button> freeButton;
    jam::Ref<jam::Button> videoButton;
    jam::Ref<jam::Text> freeCount;
    int freeAllowance = 5;
    // The line under each button's caption ("FREE", "\u25B6 AD") and the free button's count
    // badge: while the booster cannot act the line says why, and the badge hides when the
    // reason is the booster's own (not an effect under way). May be empty.
    jam::Ref<jam::Text> freeNote, videoNote;
    jam::Ref<jam::Object> freeBadge;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows the lock, the free button with its count, or the video button.
    void UpdateUI();
    // Free uses left; the first read stores the allowance.
    int GetFreesAllowed() const;
    // Spends one free use; a count of zero or less stays as it is.
    void ConsumeFree();
    const jam::PrefKey<int>& GetFreeSaveKey() const { return key_; }

    bool isUnlocked() const;
    // The level in play is of a kind the booster works on.
    virtual bool Applies() const = 0;
    // The effect can happen now (three equal goods, a countdown running, a group left, ...).
    virtual bool CanApply() const = 0;
    // Why the buttons take no press now, in a few capital letters ("BUSY" while an effect
    // runs); empty when they do.
    std::string WhyNot() const;
    // Its own effect is under way: every booster waits for it.
    bool isRunning() const { return running_ > 0; }
    // Brings the effect under way to its end at once (a fail screen runs the game a hundred
    // times slower, and its offer must not wait for a strike to play out). By default nothing.
    virtual void FinishEffect() {}
    // The buttons take a press: unlocked, applicable, not held, able to act.
    bool isUsable() const;
    // Holds the booster's own buttons (the hint's pause between hints), or lets them go.
    void DisableButtons() { buttonsHeld_ = true; }
    void EnableButtons() { buttonsHeld_ = false; }

    // The button presses: a free use, or a rewarded video whose completed reward runs the
    // booster's video operation (an ad closed early grants nothing).
    void FreeButtonPressed();
    void VideoButtonPressed();

protected:
    Booster(jam::PrefKey<int> key, int allowance) : freeAllowance(allowance), key_(key) {}
    // Why CanApply is false, in a few capital letters ("NO TRIPLE", "ALL OPEN").
    virtual std::string Unavailable() const = 0;
    // Asked before a rewarded video is shown: false when the reward could not act (nothing is
    // shown, so no video is watched for nothing). By default true.
    virtual bool ReadyForVideo() { return true; }
    // A press the booster turned down after looking closer: its line says why for a moment.
    void Refused(const std::string& why);
    // The free use: the effect, then the use is spent and the buttons refreshed.
    virtual void OnFreePress() = 0;
    // The reward of a completed video.
    virtual void OnVideoReward() = 0;
    // The effect holds every booster button until EffectEnded.
    void EffectStarted() { ++running_; }
    void EffectEnded() {
        if (running_ > 0) --running_;
    }
    // A free press on a usable booster with a free use left; logs why one is refused.
    bool CanFreePress() const;
    // The rewarded video; its completed reward runs OnVideoReward if the booster still can act.
    // finishEffects: effects under way are ended first instead of refusing the booster.
    void ShowVideo(bool finishEffects);
    static BoosterEffects& Effects();

private:
    void ShowWhy(const std::string& why, bool ownReason);
    jam::PrefKey<int> key_;
    int running_ = 0;
    bool buttonsHeld_ = false;
    std::string freeNoteText_, videoNoteText_;  // the lines as built
    std::string refused_;
    double refusedUntil_ = 0;  // unscaled time
};

}  // namespace jam::game::boosters
