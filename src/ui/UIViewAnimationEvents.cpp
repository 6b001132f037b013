/*
 * Turns the settings of a UIAnimationEvent into tweens on the component's own object. Capture
 * records the starting values once; a show, click or toggle animation first stops the running
 * tweens and puts those values back, so motions do not add up. PlayTween then asks Channel for a
 * tween per enabled channel, times it through Configure and hangs the callbacks on the first.
 * Completion chains the phases: show, click and toggle lead into the loop, while hide resets the
 * view. Shown and DidHide decide which calls get through. Two managers drive groups of views and
 * the change between them.
 */
#include "ui/UIViewAnimationEvents.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using jam::Color;
using jam::Tween;
using jam::Vec2;
using jam::Vec3;
namespace Tweens = jam::Tweens;

namespace jam::ui {

void UIEvent::Run() const {
    // A disabled event drops both the sound and the callbacks; a disabled sound drops only the
    // sound.
    if (!enabled) return;
    if (AudioSource.enabled)
        if (auto* s = Source.get()) s->Play();
    Event.Invoke();
}

bool UIAnimationEvent::HasEnabledChannel() const {
    // These are the seven channels PlayTween walks; a new channel has to be added in both places
    // and in Channel.
    return Scale.enabled || Look.enabled || Rotate.enabled || Move.enabled || Fade.enabled ||
           ColorAnim.enabled || sizeDelta.enabled;
}

void UIAnimationEventsBase::Awake() {
    Capture();
}

void UIAnimationEventsBase::Capture() {
    // Runs once per component, although Awake and each OnEnable call it. A second capture could
    // take a half-finished animation's values for the initial ones.
    if (captured) return;
    captured = true;
    auto& t = object().transform;
    initialPosition = t.localPosition;
    initialScale = t.localScale;
    initialRotation = t.localRotation;
    if (auto* rt = GetComponent<jam::RectTransform>()) {
        isRect = true;
        initialAnchored = rt->anchoredPosition;
        initialSize = rt->sizeDelta;
    }
    initialColor = ReadColor();
    if (auto* g = GetComponent<jam::CanvasGroup>()) initialAlpha = g->alpha;
}

void UIAnimationEventsBase::StopAnimations() {
    // Finds tweens by their target, which Configure sets on single tweens and PlayTween on
    // sequences. A tween created without that target would keep running here. Tweens that other
    // components aimed at the same object are matched too.
    Tweens::Kill(&object(), false);
}

void UIAnimationEventsBase::RestoreInitialValues() {
    auto& t = object().transform;
    t.localScale = initialScale;
    t.localRotation = initialRotation;
    if (isRect) {
        if (auto* rt = GetComponent<jam::RectTransform>()) {
            rt->anchoredPosition = initialAnchored;
            rt->sizeDelta = initialSize;
        }
        // The colour includes its alpha, so an image or text that was faded without a canvas group
        // gets its opacity back here.
        WriteColor(initialColor);
        if (auto* g = GetComponent<jam::CanvasGroup>()) g->alpha = initialAlpha;
    } else {
        t.localPosition = initialPosition;
    }
}

bool UIAnimationEventsBase::HasVisualParts() const {
    return GetComponent<jam::CanvasGroup>() || GetComponent<jam::SpriteRenderer>() ||
           GetComponent<jam::Graphic>();
}

float UIAnimationEventsBase::ReadAlpha() const {
    // A canvas group takes precedence, so a fade moves the whole group and leaves the graphic's
    // own colour alone.
    if (auto* g = GetComponent<jam::CanvasGroup>()) return g->alpha;
    if (auto* s = GetComponent<jam::SpriteRenderer>()) return s->color.a;
    if (auto* i = GetComponent<jam::Image>()) return i->color.a;
    if (auto* t = GetComponent<jam::Text>()) return t->color.a;
    return 1;
}

void UIAnimationEventsBase::WriteAlpha(float a) {
    if (auto* g = GetComponent<jam::CanvasGroup>()) {
        g->alpha = a;
    } else if (auto* s = GetComponent<jam::SpriteRenderer>()) {
        s->color.a = a;
    } else if (auto* t = GetComponent<jam::Text>()) {
        t->color.a = a;
    } else if (auto* i = GetComponent<jam::Image>()) {
        i->color.a = a;
    }
}

Color UIAnimationEventsBase::ReadColor() const {
    if (auto* s = GetComponent<jam::SpriteRenderer>()) return s->color;
    if (auto* i = GetComponent<jam::Image>()) return i->color;
    if (auto* t = GetComponent<jam::Text>()) return t->color;
    return Color::White();
}

void UIAnimationEventsBase::WriteColor(Color c) {
    if (auto* s = GetComponent<jam::SpriteRenderer>()) {
        s->color = c;
    } else if (auto* i = GetComponent<jam::Image>()) {
        i->color = c;
    } else if (auto* t = GetComponent<jam::Text>()) {
        t->color = c;
    }
}

void UIAnimationEventsBase::Configure(Tween& t, const UIAnimationEvent& anim) {
    // The target is what lets StopAnimations find this tween later.
    t.SetTarget(&object()).SetEase(anim.easeType).SetDelay(anim.StartDelay);
    if (anim.timeBase == TimeBase::speed) t.SetSpeedBased(true);
    if (anim.IgnoreTimeScale) t.SetRealtime(true);
    // With -1 the tween repeats without end, so its complete callback is not reached by playing
    // on. A show animation that loops would therefore not get as far as StartLoop.
    if (anim.loopType != UIAnimationLoopType::None)
        t.SetLoops(-1, anim.loopType == UIAnimationLoopType::PingPong ? jam::LoopType::Yoyo
                                                                      : jam::LoopType::Restart);
}

// Builds the tween for one channel, without delay, ease or loops, which Configure adds. For From,
// the object jumps to the channel's value right here, before any StartDelay has passed, and the
// tween leads back to the value it had. An empty tween means the channel cannot run on this
// object, and PlayTween skips it.
Tween UIAnimationEventsBase::Channel(const UIAnimationEvent& anim, const Animation& channel) {
    jam::Object* o = &object();
    auto& tr = o->transform;
    // In speed mode this holds Speed instead of a duration, and Configure marks the tween as speed
    // based to match; the two must change together.
    const float d = anim.timeBase == TimeBase::speed ? anim.Speed : anim.Time;
    const bool from = channel.Method == AnimationMethod::From;
    switch (channel.Type) {
        case AnimationType::Scale: {
            auto& c = static_cast<const AnimationScale&>(channel);
            // Punch and Shake return before From is looked at, so Method has no effect on them.
            // Their arguments come in a different order: strength then duration for a punch,
            // duration then strength for a shake.
            if (c.ScaleEffect == AnimationEffect::Punch) return Tweens::PunchScale(o, c.Scale, d);
            if (c.ScaleEffect == AnimationEffect::Shake) return Tweens::ShakeScale(o, d, c.Scale);
            Vec3 now = tr.localScale;
            if (!from) return Tweens::Scale(o, c.Scale, d);
            // With Scale 0,0,0 and a current scale of 1,1,1 the object shrinks to nothing at once
            // and grows back to 1,1,1.
            tr.localScale = c.Scale;
            return Tweens::Scale(o, now, d);
        }
        case AnimationType::Look: {
            auto& c = static_cast<const AnimationLook&>(channel);
            jam::Quat now = tr.rotation();
            // The object is turned for a moment only to read the angles that face the point. Its
            // rotation is put back before the current angles are read, otherwise both ends of the
            // tween would be the same.
            tr.LookAt(c.Look);
            Vec3 facing = anim.isLocal ? tr.localEulerAngles() : tr.eulerAngles();
            tr.SetRotation(now);
            Vec3 current = anim.isLocal ? tr.localEulerAngles() : tr.eulerAngles();
            Vec3 to = from ? current : facing;
            if (from) (anim.isLocal ? tr.SetLocalEulerAngles(facing) : tr.SetEulerAngles(facing));
            return anim.isLocal ? Tweens::LocalRotate(o, to, d) : Tweens::Rotate(o, to, d);
        }
        case AnimationType::Rotate: {
            auto& c = static_cast<const AnimationRotate&>(channel);
            if (c.RotateEffect == AnimationEffect::Punch)
                return Tweens::PunchRotation(o, c.Rotate, d);
            if (c.RotateEffect == AnimationEffect::Shake)
                return Tweens::ShakeRotation(o, d, c.Rotate);
            Vec3 current = anim.isLocal ? tr.localEulerAngles() : tr.eulerAngles();
            Vec3 to = from ? current : c.Rotate;
            if (from)
                (anim.isLocal ? tr.SetLocalEulerAngles(c.Rotate) : tr.SetEulerAngles(c.Rotate));
            return anim.isLocal ? Tweens::LocalRotate(o, to, d) : Tweens::Rotate(o, to, d);
        }
        case AnimationType::Move: {
            auto& c = static_cast<const AnimationMove&>(channel);
            // A rect moves by its anchored position: only x and y of Move count, and isLocal is
            // not consulted.
            if (auto* rt = GetComponent<jam::RectTransform>()) {
                // The tween's functions hold a Ref and test it on each call, because the component
                // may be destroyed while the tween still runs.
                jam::Ref<jam::RectTransform> r(rt);
                Vec2 target{c.Move.x, c.Move.y};
                Vec2 current = rt->anchoredPosition;
                if (from) rt->anchoredPosition = target;
                return Tweens::To<Vec2>([r] { return r ? r->anchoredPosition : Vec2{}; },
                                        [r](Vec2 v) {
                                            if (r) r->anchoredPosition = v;
                                        },
                                        from ? current : target, d);
            }
            Vec3 current = anim.isLocal ? tr.localPosition : tr.position();
            if (from) (anim.isLocal ? void(tr.localPosition = c.Move) : tr.SetPosition(c.Move));
            Vec3 to = from ? current : c.Move;
            return anim.isLocal ? Tweens::LocalMove(o, to, d) : Tweens::Move(o, to, d);
        }
        case AnimationType::Fade: {
            auto& c = static_cast<const AnimationFade&>(channel);
            if (!HasVisualParts()) {
                jam::Log::Warning("UI animation on '" + o->name + "': nothing to fade");
                return {};
            }
            // Reads and writes go through the component, so the part to fade is looked up again on
            // each step instead of being held by the tween.
            jam::Ref<UIAnimationEventsBase> self(this);
            float current = ReadAlpha();
            if (from) WriteAlpha(c.Alpha);
            return Tweens::To<float>([self] { return self ? self->ReadAlpha() : 0.f; },
                                     [self](float a) {
                                         if (self) self->WriteAlpha(a);
                                     },
                                     from ? current : c.Alpha, d);
        }
        case AnimationType::Color: {
            auto& c = static_cast<const AnimationColor&>(channel);
            if (!HasVisualParts()) {
                jam::Log::Warning("UI animation on '" + o->name + "': nothing to colour");
                return {};
            }
            jam::Ref<UIAnimationEventsBase> self(this);
            Color current = ReadColor();
            if (from) WriteColor(c.Color);
            return Tweens::To<Color>([self] { return self ? self->ReadColor() : Color::White(); },
                                     [self](Color v) {
                                         if (self) self->WriteColor(v);
                                     },
                                     from ? current : c.Color, d);
        }
        case AnimationType::Size: {
            auto& c = static_cast<const AnimationSize&>(channel);
            auto* rt = GetComponent<jam::RectTransform>();
            if (!rt) return {};
            jam::Ref<jam::RectTransform> r(rt);
            Vec2 current = rt->sizeDelta;
            if (from) rt->sizeDelta = c.Size;
            return Tweens::To<Vec2>([r] { return r ? r->sizeDelta : Vec2{}; },
                                    [r](Vec2 v) {
                                        if (r) r->sizeDelta = v;
                                    },
                                    from ? current : c.Size, d);
        }
    }
    return {};
}

// Channels start side by side, in the fixed order of the list below. The callbacks belong to the
// first channel that yields an active tween: if Fade finds nothing to fade and Size is also
// enabled, Size carries them. In speed mode channels can differ in length, and completion then
// follows that first one alone.
void UIAnimationEventsBase::PlayTween(const UIAnimationEvent& anim, std::function<void()> onStart,
                                      std::function<void()> onComplete) {
    const Animation* order[] = {&anim.Scale, &anim.Look,      &anim.Rotate,   &anim.Move,
                                &anim.Fade,  &anim.ColorAnim, &anim.sizeDelta};
    bool carried = false;
    for (const Animation* ch : order) {
        if (!ch->enabled) continue;
        Tween t = Channel(anim, *ch);
        if (!t.IsActive()) continue;
        Configure(t, anim);
        if (anim.loopType != UIAnimationLoopType::None && anim.LoopDelay > 0) {
            // Loops with a pause between repetitions play as a sequence with intervals.
            jam::Sequence s = Tweens::Sequence();
            // Configure has already made the tween endless. Inside the sequence it must play once,
            // or the sequence would never reach its end and the pause would not come round again.
            t.SetLoops(1);
            s.Append(t);
            s.PrependInterval(anim.LoopDelay);
            // With Time 1, LoopDelay 0.5 and no StartDelay, a cycle lasts 1.5 s, or 2 s when
            // LoopEndDelay adds the second pause.
            if (anim.LoopEndDelay) s.AppendInterval(anim.LoopDelay);
            s.SetTarget(&object());
            if (anim.IgnoreTimeScale) s.SetRealtime(true);
            s.SetLoops(-1, anim.loopType == UIAnimationLoopType::PingPong ? jam::LoopType::Yoyo
                                                                          : jam::LoopType::Restart);
            if (!carried) {
                if (onStart) s.OnStart(onStart);
                if (onComplete) s.OnComplete(onComplete);
                carried = true;
            }
            continue;
        }
        if (!carried) {
            if (onStart) t.OnStart(onStart);
            if (onComplete) t.OnComplete(onComplete);
            carried = true;
        }
    }
    // Nothing could be animated, so both callbacks run before PlayTween returns. Callers must have
    // their own state set by then, as Hide does with DidHide.
    if (!carried) {
        if (onStart) onStart();
        if (onComplete) onComplete();
    }
}

UIViewAnimationEvents::UIViewAnimationEvents() {
    ApplyDefaults();
}

void UIViewAnimationEvents::ApplyDefaults() {
    Loop.loopType = UIAnimationLoopType::PingPong;
    OnShow.loopType = OnHide.loopType = UIAnimationLoopType::None;
    OnShow.isLoopEditable = OnHide.isLoopEditable = false;
}

void UIViewAnimationEvents::Show() {
    // Shown stays true while a hide animation plays and is cleared when it completes or the object
    // is disabled, so a Show during the hide ends here.
    if (Shown) return;
    Shown = true;
    DidHide = false;
    // A first call takes 1. If activation runs OnEnable and that shows the view, the nested call
    // takes 2, and the outer one finds 2 where it expects 1.
    int serial = ++showSerial;
    object().SetActive(true);
    // Activating a view that shows on enable has shown it already; a second show would play the
    // show animation twice.
    if (serial != showSerial) return;
    StopAnimations();
    RestoreInitialValues();
    PlayShow();
}

void UIViewAnimationEvents::PlayShow() {
    // Without a show animation the loop begins directly, and the events of OnShow do not run.
    if (!OnShow.enabled) {
        StartLoop();
        return;
    }
    jam::Ref<UIViewAnimationEvents> self(this);
    PlayTween(
        OnShow,
        [self] {
            if (self) self->OnShow.OnStartEvent.Run();
        },
        [self] {
            if (!self) return;
            self->OnShow.OnCompleteEvent.Run();
            self->StartLoop();
        });
}

void UIViewAnimationEvents::StartLoop() {
    if (!Loop.enabled) return;
    jam::Ref<UIViewAnimationEvents> self(this);
    PlayTween(
        Loop,
        [self] {
            if (self) self->Loop.OnStartEvent.Run();
        },
        [self] {
            if (self) self->Loop.OnCompleteEvent.Run();
        });
}

void UIViewAnimationEvents::Hide() {
    // A second Hide during the animation is ignored. An inactive view is left alone too, with
    // DidHide unchanged.
    if (DidHide || !object().activeInHierarchy()) return;
    DidHide = true;
    if (!OnHide.enabled) {
        jam::Log::Info("No Animation Enabled");
        object().SetActive(false);
        return;
    }
    // A show still under way would otherwise start the loop in the middle of the hide.
    StopAnimations();
    jam::Ref<UIViewAnimationEvents> self(this);
    PlayTween(
        OnHide,
        [self] {
            if (self) self->OnHide.OnStartEvent.Run();
        },
        [self] {
            if (!self) return;
            self->OnHide.OnCompleteEvent.Run();
            if (self->DisableOnHide) self->object().SetActive(false);
            // Needed when DisableOnHide is off: the object stays active, OnDisable does not clear
            // the flag, and the next Show would be refused.
            self->Shown = false;
            // Ends channels that outlast the one carrying this callback, so they cannot write over
            // the restored values.
            self->StopAnimations();
            self->RestoreInitialValues();
        });
}

void UIViewAnimationEvents::Start() {
    if (StartBehavior == UIViewStartBehavior::ShowOnStart) {
        // Clears the flag so that Show is not turned away by its own guard.
        Shown = false;
        Show();
    }
}

void UIViewAnimationEvents::OnEnable() {
    // Restoring needs captured values, so this comes first; it does nothing if Awake has already
    // captured them.
    Capture();
    StopAnimations();
    RestoreInitialValues();
    if (StartBehavior == UIViewStartBehavior::ShowOnEnable) {
        Shown = false;
        Show();
    }
}

void UIViewAnimationEvents::OnDisable() {
    StopAnimations();
    RestoreInitialValues();
    // Lets the view be shown again after its object was switched off from outside, even in the
    // middle of an animation. DidHide is left for Show to clear.
    Shown = false;
}

void UIButtonAnimationEvents::Awake() {
    // The base captures the initial values and must run before a click can start an animation that
    // restores them.
    UIViewAnimationEvents::Awake();
    targetButton = GetComponent<jam::Button>();
    jam::Ref<UIButtonAnimationEvents> self(this);
    if (auto* b = targetButton.get())
        b->onClick.Add([self] {
            if (self) self->Clicked();
        });
}

void UIButtonAnimationEvents::Clicked() {
    // A button on its way out keeps its hide: stopping that tween would leave the view shown
    // and hiding for good, so that no later Show could bring it back. A switched-off click
    // animation plays nothing.
    if (DidHide || !OnClick.enabled) return;
    StopAnimations();
    RestoreInitialValues();
    jam::Ref<UIButtonAnimationEvents> self(this);
    PlayTween(
        OnClick,
        [self] {
            if (self) self->OnClick.OnStartEvent.Run();
        },
        [self] {
            if (!self) return;
            self->OnClick.OnCompleteEvent.Run();
            // The loop was stopped along with the other tweens when the click came in, so it is
            // started afresh.
            self->StartLoop();
        });
}

void UIToggleAnimationEvents::Awake() {
    UIViewAnimationEvents::Awake();
    targetToggle = GetComponent<jam::Toggle>();
    jam::Ref<UIToggleAnimationEvents> self(this);
    if (auto* t = targetToggle.get())
        t->onValueChanged.Add([self](bool) {
            if (self) self->Changed();
        });
}

void UIToggleAnimationEvents::Changed() {
    if (DidHide || !OnValueChange.enabled) return;
    // Quick changes restart the animation from the initial values instead of from wherever the
    // last one had got to.
    StopAnimations();
    RestoreInitialValues();
    jam::Ref<UIToggleAnimationEvents> self(this);
    PlayTween(
        OnValueChange,
        [self] {
            if (self) self->OnValueChange.OnStartEvent.Run();
        },
        [self] {
            if (!self) return;
            self->OnValueChange.OnCompleteEvent.Run();
            self->StartLoop();
        });
}

void UIViewAnimationEventsManager::Show() {
    // Records the last command given to the group, not the state of its views. A view hidden on
    // its own does not change what ToggleHideShow does next.
    shown = true;
    for (auto& v : Events)
        if (v) v->Show();
}

void UIViewAnimationEventsManager::Hide() {
    shown = false;
    for (auto& v : Events)
        if (v) v->Hide();
}

void UIViewAnimationEventsManager::ToggleHideShow() {
    if (shown)
        Hide();
    else
        Show();
}

void UIViewAnimationEventsTransitionManager::Forward() {
    StartRoutine(ForwardRoutine());
}
void UIViewAnimationEventsTransitionManager::Backward() {
    StartRoutine(BackwardRoutine());
}

jam::Routine UIViewAnimationEventsTransitionManager::ForwardRoutine() {
    if (auto* v = View1.get()) v->Hide();
    // The wait is a set time and does not follow the views' own animations. With a duration of 0.5
    // and a hide of 1 s, views beneath View1's object are cut off halfway when it is switched off.
    co_await jam::WaitSeconds(View1HideDuration);
    ForwardOnHideEvent.Invoke();
    // Each view is fetched again after a wait, since it may have been destroyed in the meantime.
    if (auto* v = View1.get()) v->object().SetActive(false);
    if (auto* v = View2.get()) {
        v->object().SetActive(true);
        // Views that were already shown by the activation ignore this call, because their Shown
        // flag is set.
        v->Show();
    }
    co_await jam::WaitSeconds(View2ShowDuration);
    ForwardOnShowEvent.Invoke();
}

jam::Routine UIViewAnimationEventsTransitionManager::BackwardRoutine() {
    if (auto* v = View2.get()) v->Hide();
    co_await jam::WaitSeconds(View2HideDuration);
    if (auto* v = View2.get()) v->object().SetActive(false);
    if (auto* v = View1.get()) v->object().SetActive(true);
    // Unlike in the forward direction, the hide event runs after the objects have been swapped:
    // View1's object is already active, but its Show comes next.
    BackwardOnHideEvent.Invoke();
    if (auto* v = View1.get()) v->Show();
    co_await jam::WaitSeconds(View1ShowDuration);
    BackwardOnShowEvent.Invoke();
}

}  // namespace jam::ui
