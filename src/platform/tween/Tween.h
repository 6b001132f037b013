#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/math/Ease.h"

namespace jam {

class Object;
class Component;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};

enum class RotateMode {
    Fast,           // the shortest way to the target orientation
    FastBeyond360,  // the exact Euler difference: a target of 720 spins twice
};

namespace detail {

// Which tween a handle names: a pool slot and the tween's process-wide unique id, so a handle
// to an ended tween (whose slot was reused) reads as inactive.
struct TweenRef {
    uint32_t slot = 0;
    uint64_t id = 0;
};

// The handle operations, implemented by the current engine's tween service.
struct TweenOps {
    static void SetEase(TweenRef r, Ease e);
    static void SetDelay(TweenRef r, float seconds);
    static void SetLoops(TweenRef r, int count, LoopType type);
    static void SetSpeedBased(TweenRef r, bool on);
    static void SetRealtime(TweenRef r, bool on);
    static void SetRelative(TweenRef r, bool on);
    static void SetCallback(TweenRef r, int which, std::function<void()> fn);
    static void SetTarget(TweenRef r, Object* o);
    static void SetTarget(TweenRef r, Component* c);
    static void SetId(TweenRef r, std::string id);
    static void SetPaused(TweenRef r, bool paused);
    static void Kill(TweenRef r, bool complete);
    static bool IsActive(TweenRef r);
    static bool IsPlaying(TweenRef r);
    static float Elapsed(TweenRef r, bool includeLoops);
    static float Duration(TweenRef r, bool includeLoops);
    static int CompletedLoops(TweenRef r);
};

enum CallbackKind { kOnStart, kOnUpdate, kOnStepComplete, kOnComplete, kCallbackKinds };

}  // namespace detail

// Fluent controls shared by tweens and sequences. Every call on a handle whose tween has
// ended (or never existed) does nothing, and the queries read it as inactive.
template <class Self>
class TweenControl {
public:
    // Curve over each loop (default OutQuad; Linear for punches, shakes and sequences).
    Self& SetEase(Ease e) { return Do(&detail::TweenOps::SetEase, e); }
    // Seconds before the tween starts; start values are read when the delay is over.
    Self& SetDelay(float seconds) { return Do(&detail::TweenOps::SetDelay, seconds); }
    // count -1 loops forever. Loops of a sequence play its whole timeline.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        detail::TweenOps::SetLoops(ref_, count, type);
        return self();
    }
    // The duration argument becomes a speed in units (or degrees) per second; the duration
    // is the distance over that speed, measured when the tween starts.
    Self& SetSpeedBased(bool on = true) { return Do(&detail::TweenOps::SetSpeedBased, on); }
    // Runs on real time, ignoring the time scale.
    Self& SetRealtime(bool on = true) { return Do(&detail::TweenOps::SetRealtime, on); }
    Self& SetUpdate(bool ignoreTimeScale) { return SetRealtime(ignoreTimeScale); }
    // The end value is an offset from the start value.
    Self& SetRelative(bool on = true) { return Do(&detail::TweenOps::SetRelative, on); }

    Self& OnStart(std::function<void()> fn) { return On(detail::kOnStart, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return On(detail::kOnUpdate, std::move(fn)); }
    Self& OnStepComplete(std::function<void()> fn) {
        return On(detail::kOnStepComplete, std::move(fn));
    }
    Self& OnComplete(std::function<void()> fn) { return On(detail::kOnComplete, std::move(fn)); }

    // The tween dies silently with its target (or owner); Tweens::Kill(target) addresses it.
    Self& SetTarget(Object* o) { return Do<Object*>(&detail::TweenOps::SetTarget, o); }
    Self& SetTarget(Component* c) { return Do<Component*>(&detail::TweenOps::SetTarget, c); }
    Self& SetId(std::string id) {
        detail::TweenOps::SetId(ref_, std::move(id));
        return self();
    }

    Self& Pause() { return Do(&detail::TweenOps::SetPaused, true); }
    Self& Play() { return Do(&detail::TweenOps::SetPaused, false); }
    // Without complete nothing fires; with it, the tween jumps to its end and fires its
    // complete callback once.
    void Kill(bool complete = false) { detail::TweenOps::Kill(ref_, complete); }
    void Complete() { detail::TweenOps::Kill(ref_, true); }

    bool IsActive() const { return detail::TweenOps::IsActive(ref_); }
    bool IsPlaying() const { return detail::TweenOps::IsPlaying(ref_); }
    // Seconds played, without the delay. includeLoops false: within the current loop.
    float Elapsed(bool includeLoops = true) const {
        return detail::TweenOps::Elapsed(ref_, includeLoops);
    }
    // Seconds of one loop, or of all loops (infinity for endless loops). A speed-based tween
    // reads its speed until it starts.
    float Duration(bool includeLoops = true) const {
        return detail::TweenOps::Duration(ref_, includeLoops);
    }
    int CompletedLoops() const { return detail::TweenOps::CompletedLoops(ref_); }

    detail::TweenRef ref() const { return ref_; }

protected:
    TweenControl() = default;
    explicit TweenControl(detail::TweenRef r) : ref_(r) {}
    Self& self() { return static_cast<Self&>(*this); }
    template <class A>
    Self& Do(void (*fn)(detail::TweenRef, A), std::type_identity_t<A> a) {
        fn(ref_, a);
        return self();
    }
    Self& On(int which, std::function<void()> fn) {
        detail::TweenOps::SetCallback(ref_, which, std::move(fn));
        return self();
    }

    detail::TweenRef ref_;
};

// Handle to a tween. Cheap to copy and safe to keep after the tween ended.
class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::TweenRef r) : TweenControl(r) {}
};

}  // namespace jam
