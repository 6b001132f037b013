#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Ease.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/tween/Tween.h"

namespace jam {
class Button;
class Toggle;
}  // namespace jam

namespace jam::ui {

enum class AnimationType {
    Color = 0,
    Fade = 1,
    Look = 2,
    Move = 3,
    Rotate = 4,
    Scale = 5,
    Size = 6
};
enum class AnimationMethod { To = 0, From = 1 };
enum class AnimationEffect { None = 0, Punch = 1, Shake = 2 };
enum class TimeBase { speed = 0, time = 1 };
enum class UIViewStartBehavior { DoNothing = 0, ShowOnStart = 1, ShowOnEnable = 2 };
enum class UIAnimationLoopType { None = 0, Loop = 1, PingPong = 2 };

// One animation channel: what it animates to (or from).
struct Animation {
    bool enabled = false;
    bool foldout = false;
    AnimationType Type;
    AnimationMethod Method = AnimationMethod::To;
    explicit Animation(AnimationType t) : Type(t) {}
};
struct AnimationColor : Animation {
    jam::Color Color = jam::Color::White();
    AnimationColor() : Animation(AnimationType::Color) {}
};
struct AnimationFade : Animation {
    float Alpha = 1;
    AnimationFade() : Animation(AnimationType::Fade) {}
};
struct AnimationLook : Animation {
    jam::Vec3 Look;
    AnimationLook() : Animation(AnimationType::Look) {}
};
struct AnimationMove : Animation {
    jam::Vec3 Move;
    AnimationMove() : Animation(AnimationType::Move) {}
};
struct AnimationRotate : Animation {
    jam::Vec3 Rotate;
    AnimationEffect RotateEffect = AnimationEffect::None;
    AnimationRotate() : Animation(AnimationType::Rotate) {}
};
struct AnimationScale : Animation {
    jam::Vec3 Scale{1, 1, 1};
    AnimationEffect ScaleEffect = AnimationEffect::None;
    AnimationScale() : Animation(AnimationType::Scale) {}
};
struct AnimationSize : Animation {
    jam::Vec2 Size{100, 100};
    AnimationSize() : Animation(AnimationType::Size) {}
};

// The sound of an interface event or of a styled control: a clip by name out of the engine's
// sounds and how its source plays it. Mixer is the output group's name.
struct QELTUISoundEffectAudioSource {
    bool enabled = false;
    std::string Clip;
    std::string Mixer;
    bool Mute = false;
    bool BypassEffects = false;
    bool BypassLinstenerEffects = false;
    bool BypassReverbZones = false;
    bool PlayOnAwake = false;
    bool Loop = false;
    int Priority = 128;
    float Volume = 1;
    float Pitch = 1;
    float StereoPan = 0;
    float SpatialBlend = 0;
    float ReverbZoneMix = 1;
};

// What happens at the start or the end of an animation: an optional sound, then the callbacks.
struct UIEvent {
    bool enabled = true;
    bool foldOut = false;
    QELTUISoundEffectAudioSource AudioSource;
    jam::Ref<jam::AudioSource> Source;
    jam::CallbackList Event;
    void Run() const;
};

// One animation of a view, button or toggle: its channels and their shared timing.
struct UIAnimationEvent {
    bool enabled = true;
    bool foldout = false, isLoopEditable = true;
    float Time = 1;
    float Speed = 1;
    TimeBase timeBase = TimeBase::time;
    float StartDelay = 0;
    float LoopDelay = 0;
    bool LoopEndDelay = false;
    bool isLocal = true;
    bool IgnoreTimeScale = false;
    jam::Ease easeType = jam::Ease::OutExpo;
    UIAnimationLoopType loopType = UIAnimationLoopType::None;
    AnimationScale Scale;
    AnimationLook Look;
    AnimationMove Move;
    AnimationSize sizeDelta;
    AnimationRotate Rotate;
    AnimationFade Fade;
    AnimationColor ColorAnim;
    UIEvent OnStartEvent, OnCompleteEvent;

    bool HasEnabledChannel() const;
};

// Base of every animated interface component: finds the visual parts of its object and keeps
// the values it was created with, so every animation can start from them again.
class UIAnimationEventsBase : public jam::Component {
public:
    // Plays every enabled channel; the first one carries the start and complete callbacks. An
    // animation without channels runs both at once.
    void PlayTween(const UIAnimationEvent& anim, std::function<void()> onStart,
                   std::function<void()> onComplete);
    void StopAnimations();
    void RestoreInitialValues();

    void Awake() override;

protected:
    void Capture();
    bool captured = false;
    bool isRect = false;
    jam::Vec2 initialAnchored;
    jam::Vec3 initialPosition, initialScale{1, 1, 1};
    jam::Quat initialRotation;
    jam::Vec2 initialSize;
    jam::Color initialColor = jam::Color::White();
    float initialAlpha = 1;

private:
    float ReadAlpha() const;
    void WriteAlpha(float a);
    jam::Color ReadColor() const;
    void WriteColor(jam::Color c);
    bool HasVisualParts() const;
    jam::Tween Channel(const UIAnimationEvent& anim, const Animation& channel);
    void Configure(jam::Tween& t, const UIAnimationEvent& anim);
};

// An animated view: Show() and Hide() play its show and hide animations, and a loop runs while
// it is shown.
class UIViewAnimationEvents : public UIAnimationEventsBase {
public:
    UIViewStartBehavior StartBehavior = UIViewStartBehavior::ShowOnEnable;
    UIAnimationEvent OnShow, Loop, OnHide;
    bool Shown = false;
    bool DidHide = false;
    bool DisableOnHide = true;

    UIViewAnimationEvents();
    void Show();
    void Hide();
    void ApplyDefaults();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The loop with its start and complete events, when it is enabled.
    void StartLoop();

private:
    void PlayShow();
    int showSerial = 0;
};

// A view on a button that also animates each click.
class UIButtonAnimationEvents : public UIViewAnimationEvents {
public:
    UIAnimationEvent OnClick;
    jam::Ref<jam::Button> targetButton;
    void Awake() override;
    void Clicked();
};

// A view on a toggle that also animates each change of value.
class UIToggleAnimationEvents : public UIViewAnimationEvents {
public:
    UIAnimationEvent OnValueChange;
    jam::Ref<jam::Toggle> targetToggle;
    void Awake() override;
    void Changed();
};

// Shows and hides several views together.
class UIViewAnimationEventsManager : public jam::Component {
public:
    std::vector<jam::Ref<UIViewAnimationEvents>> Events;
    bool shown = false;
    void Show();
    void Hide();
    // Shows when hidden, hides when shown.
    void ToggleHideShow();
};

// Moves between two groups of views: hide the first, then show the second, and back.
class UIViewAnimationEventsTransitionManager : public jam::Component {
public:
    jam::Ref<UIViewAnimationEventsManager> View1, View2;
    float View1ShowDuration = 0, View1HideDuration = 0, View2ShowDuration = 0,
          View2HideDuration = 0;
    jam::CallbackList ForwardOnHideEvent, ForwardOnShowEvent, BackwardOnHideEvent,
        BackwardOnShowEvent;
    void Forward();
    void Backward();

private:
    jam::Routine ForwardRoutine();
    jam::Routine BackwardRoutine();
};

}  // namespace jam::ui
