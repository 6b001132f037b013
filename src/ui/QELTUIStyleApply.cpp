/*
 * Copies a chosen entry of the shared style record onto the control that the component sits on.
 * ApplyUIStyle branches on Type to one Apply method, which asks Pick for the entry at
 * selectedStyleIndex, fetches the matching control and copies the fields whose _sync flag is set;
 * effects and sounds have no such flag and follow their own enabled switch. Graphics share
 * ApplyGraphic, interactive controls share ApplySelectable, and ApplySound keeps Source1 and
 * Source2 in step with the style. Start then connects those sources to the control's events, so
 * styles that bring sounds must be applied before it runs. ApplyNamedStyle does the set-up from
 * code.
 */
#include "ui/QELTUIStyleApply.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEffects.h"
#include "platform/ui/UiShadow.h"

namespace jam::ui {

// Returns a pointer into the style's own list, or null when the index is out of range. The caller
// doesn't own the entry and must not keep it past a change to that list.
template <class List>
const typename List::value_type* QELTUIStyleApply::Pick(const List& list) {
    // The names are rebuilt before the index is checked, so they match the list for the current
    // Type even when nothing is selected.
    selectedStyleNames.clear();
    for (const auto& s : list) selectedStyleNames.push_back(s.stylename);
    // With three styles, index 2 gives the last entry while 3 and -1 give null; an empty list
    // gives null for any index. The cast to int keeps the comparison signed.
    if (selectedStyleIndex < 0 || selectedStyleIndex >= static_cast<int>(list.size()))
        return nullptr;
    return &list[static_cast<size_t>(selectedStyleIndex)];
}

void QELTUIStyleApply::ApplyUIStyle() {
    ApplyUIStyle(QELTUIStyle::Instance());
}

// Type must agree with the control on the object: each branch looks for its own kind of component
// and returns without changes if it is absent.
void QELTUIStyleApply::ApplyUIStyle(const QELTUIStyle& style) {
    switch (Type) {
        case UIComponentType::RectTransform:
            ApplyRectTransformStyles(style);
            break;
        case UIComponentType::Text:
            ApplyTextStyles(style);
            break;
        case UIComponentType::Image:
            ApplyImageStyles(style);
            break;
        case UIComponentType::Button:
            ApplyButtonStyles(style);
            break;
        case UIComponentType::Toggle:
            ApplyToggleStyles(style);
            break;
        case UIComponentType::Slider:
            ApplySliderStyles(style);
            break;
        case UIComponentType::ScrollBar:
            ApplyScrollBarStyles(style);
            break;
        case UIComponentType::DropDown:
            ApplyDropDownStyles(style);
            break;
        case UIComponentType::InputField:
            ApplyInputFieldStyles(style);
            break;
        case UIComponentType::ScrollRect:
            ApplyScrollRectStyles(style);
            break;
    }
}

void QELTUIStyleApply::ApplyRectTransformStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.RectTransformStyles);
    auto* rt = GetComponent<RectTransform>();
    // Either a bad index or an absent component ends the call here. Pick has run by then, so the
    // list of names is still refreshed.
    if (!s || !rt) return;
    // Only x and y are taken from the style's position; its z is not used.
    if (s->localPosition_sync) rt->anchoredPosition = {s->localPosition.x, s->localPosition.y};
    // The size as the control shows it, whatever its anchors stretch it by.
    if (s->size_sync) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s->size.x);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s->size.y);
    }
    if (s->pivot_sync) rt->pivot = s->pivot;
    // Rotation and scale go to the object's transform, whereas position, size and pivot above go
    // to the RectTransform.
    if (s->localRotation_sync) transform().SetEulerAngles(s->localRotation);
    if (s->localScale_sync) transform().localScale = s->localScale;
}

namespace {

// The last shadow component of the kind on the object (a shadow that is not an outline, or an
// outline).
UiShadow* FindShadow(Object& o, bool outline) {
    // An outline is itself a UiShadow, so the cast accepts both kinds and IsOutline tells them
    // apart. The loop runs to the end, which is why the last match wins.
    UiShadow* found = nullptr;
    for (auto& c : o.components())
        if (auto* s = dynamic_cast<UiShadow*>(c.get()); s && s->IsOutline() == outline) found = s;
    return found;
}

// T decides both which kind is searched for and which is added, so an outline and a plain shadow
// can live on one object without overwriting each other.
template <class T>
void ApplyShadow(Object& o, const QELTUIStyleEffectOutline& e) {
    constexpr bool outline = std::is_same_v<T, UiOutline>;
    UiShadow* s = FindShadow(o, outline);
    // Off means removed, not left alone: a shadow of this kind already on the object is destroyed
    // even if no style put it there.
    if (!e.enabled) {
        if (s) Object::Destroy(s);
        return;
    }
    // An existing component is reused, so applying styles repeatedly changes its settings and
    // doesn't stack up shadows.
    if (!s) s = o.AddComponent<T>();
    s->effectColor = e.EffectColor;
    s->effectDistance = e.EffectDistance;
    s->useGraphicAlpha = e.UseGraphicAlpha;
}

// The last component of that kind on the object: added when the effect is on (and returned),
// destroyed when it is off (null).
template <class T>
T* EffectComponent(Object& o, bool enabled) {
    T* found = nullptr;
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) found = t;
    if (!enabled) {
        if (found) Object::Destroy(found);
        return nullptr;
    }
    // Reuse comes first, so a second application updates the component found above instead of
    // adding another.
    return found ? found : o.AddComponent<T>();
}

void ApplySoftShadow(Object& o, const QELTUIStyleEffectTrueShadow& e) {
    auto* s = EffectComponent<UiSoftShadow>(o, e.enabled);
    if (!s) return;
    // Only InnerShadow draws inset; any other shadow type gives false.
    s->inset = e.ShadowType == TrueShadowType::InnerShadow;
    s->size = e.Size;
    s->spread = e.spread;
    s->offsetAngle = e.offsetAngle;
    s->offsetDistance = e.offsetDistance;
    s->color = e.color;
    s->blendMode = e.blendMode;
    s->useCasterAlpha = e.useCasterAlpha;
    s->ignoreCasterColor = e.ignoreCasterColor;
    s->bleedMode = e.bleedMode;
}

void ApplyGradient(Object& o, const QELTUIStyleEffectGradient& e) {
    auto* g = EffectComponent<UiGradient>(o, e.enabled);
    if (!g) return;
    // The cast carries the number over unchanged, so the style's direction enum and
    // UiGradient::Direction must keep the same numbering.
    g->direction = static_cast<UiGradient::Direction>(e.m_Direction);
    g->color1 = e.m_Color1;
    g->color2 = e.m_Color2;
    g->color3 = e.m_Color3;
    g->color4 = e.m_Color4;
    g->rotation = e.m_Rotation;
    g->offset = e.m_Offset;
    g->offset2 = e.m_Offset2;
    g->gradientStyle = e.m_GradientStyle;
    g->colorSpace = e.m_ColorSpace;
    g->ignoreAspectRatio = e.m_IgnoreAspectRatio;
}

void ApplyShiny(Object& o, const QELTUIStyleEffectShiny& e) {
    auto* s = EffectComponent<UiShiny>(o, e.enabled);
    if (!s) return;
    s->effectFactor = e.m_EffectFactor;
    s->width = e.m_Width;
    s->rotation = e.m_Rotation;
    s->softness = e.m_Softness;
    s->brightness = e.m_Brightness;
    s->gloss = e.m_Gloss;
    s->effectArea = e.m_EffectArea;
    s->play = e.m_Play;
    s->loop = e.m_Loop;
    s->duration = e.m_Duration;
    s->loopDelay = e.m_LoopDelay;
    s->updateMode = e.m_UpdateMode;
}

// The flags guard colour and raycast target only. The five effects are handled on every call, so a
// style with an effect switched off strips that effect from the graphic.
void ApplyGraphic(const QELTUIStyleComponentGraphic& s, Graphic& g) {
    if (s.color_sync) g.color = s.color;
    if (s.RayCastTarget_sync) g.raycastTarget = s.RayCastTarget;
    // Effects in order: outline, shadow, soft shadow, gradient, shine.
    ApplyShadow<UiOutline>(g.object(), s.OutlineEffect);
    ApplyShadow<UiShadow>(g.object(), s.ShadowEffect);
    ApplySoftShadow(g.object(), s.TrueShadow);
    ApplyGradient(g.object(), s.GradientEffect);
    ApplyShiny(g.object(), s.ShinyEffect);
}

// Keeps only the column of a nine-way anchor, whose values run left, centre, right within each
// row. For example 5 % 3 is 2, which gives Right, and 4 % 3 is 1, which gives Center; the row, and
// so the vertical part, is dropped.
TextAlign Horizontal(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0:
            return TextAlign::Left;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

}  // namespace

void QELTUIStyleApply::ApplyTextStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.TextStyles);
    auto* t = GetComponent<Text>();
    if (!s || !t) return;
    // Only boldness is carried over: Italic alone sets bold to false, and BoldAndItalic sets it to
    // true.
    if (s->fontStyle_sync)
        t->bold = s->fontStyle == FontStyle::Bold || s->fontStyle == FontStyle::BoldAndItalic;
    if (s->FontSize_sync) t->fontSize = s->FontSize;
    if (s->Alignment_sync) t->alignment = Horizontal(s->Alignment);
    // Any overflow mode other than Wrap turns wrapping off.
    if (s->HorizontalOverflow_sync) t->wrap = s->HorizontalOverflow == HorizontalWrapMode::Wrap;
    ApplyGraphic(*s, *t);
}

void QELTUIStyleApply::ApplyImageStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.ImageStyles);
    auto* img = GetComponent<Image>();
    if (!s || !img) return;
    ApplyGraphic(*s, *img);
    if (s->sourceImage_sync) {
        // The name and the held picture change together; clearing the pointer keeps the old
        // picture from staying on under the new name.
        img->pictureName = s->sourceImage;
        img->picture = nullptr;
    }
    // This one flag also governs the fill amount and the aspect setting. Filled is kept as it is,
    // and every other image type becomes Simple.
    if (s->type_sync) {
        img->type = s->type == ImageType::Filled ? Image::Type::Filled : Image::Type::Simple;
        img->fillAmount = s->fillAmount;
        img->preserveAspect = s->PreserveAspect;
    }
}

// Shared by the button, toggle, slider, scroll bar, dropdown and input field. The transition flag
// covers the colours, the triggers and the Animator together; the sound at the end is applied
// whatever that flag says.
void QELTUIStyleApply::ApplySelectable(const QELTUIStyleComponentSelectable& s,
                                       Selectable& control) {
    if (s.transition_sync) {
        // Relies on SelectableTransition and Selectable::Transition having the same numbering.
        control.transition = static_cast<Selectable::Transition>(s.transition);
        if (s.transition == SelectableTransition::ColorTint) {
            control.colors.normalColor = s.colorBlock.normalColor;
            control.colors.pressedColor = s.colorBlock.pressedColor;
            control.colors.disabledColor = s.colorBlock.disabledColor;
        } else {
            // No tint: every state shows the graphic's own colour.
            control.colors.normalColor = control.colors.pressedColor =
                control.colors.disabledColor = Color::White();
        }
        // The trigger names are copied for any transition kind, not just Animation.
        control.animationTriggers.normalTrigger = s.normalTrigger;
        control.animationTriggers.highlightedTrigger = s.highlightedTrigger;
        control.animationTriggers.pressedTrigger = s.pressedTrigger;
        control.animationTriggers.disabledTrigger = s.disabledTrigger;
        auto* anim = GetComponent<Animator>();
        // The Animator stays only if the transition is Animation and the style's animator record
        // is enabled. In any other case an Animator already on the object is destroyed, including
        // one added elsewhere.
        if (s.transition == SelectableTransition::Animation && s.Animtor.enabled) {
            if (!anim) anim = object().AddComponent<Animator>();
            // A reused Animator may have been disabled, so it is switched on before its settings
            // are copied.
            anim->SetEnabled(true);
            anim->controller = s.Animtor.controller;
            anim->avatar = s.Animtor.avatar;
            anim->applyRootMotion = s.Animtor.ApplyRootMotion;
            anim->updateMode = s.Animtor.UpdateMode;
            anim->cullingMode = s.Animtor.CullingMode;
        } else if (anim) {
            Log::Info("Destroying Animator");
            Object::Destroy(anim);
        }
    }
    // Source1 is the sound for the control's main event, which Start connects.
    ApplySound(s.Sound.enabled, s.Sound.eventSoundSource, Source1);
}

void QELTUIStyleApply::ApplyButtonStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.ButtonStyles);
    auto* b = GetComponent<Button>();
    if (!s || !b) return;
    ApplySelectable(*s, *b);
}

void QELTUIStyleApply::ApplyToggleStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.ToggleStyles);
    auto* t = GetComponent<Toggle>();
    if (!s || !t) return;
    ApplySelectable(*s, *t);
    if (s->toggleTransition_sync)
        t->toggleTransition = static_cast<Toggle::ToggleTransition>(s->toggleTransition);
}

// Take a slider running 0 to 1 and a style with range 0 to 10 and value 5. The new limits are in
// place when the value is set, so it stays 5; set first, it would have been held at 1.
void QELTUIStyleApply::ApplySliderStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.SliderStyles);
    auto* sl = GetComponent<Slider>();
    if (!s || !sl) return;
    ApplySelectable(*s, *sl);
    if (s->direction_sync) sl->direction = static_cast<Slider::Direction>(s->direction);
    // The range first, so the value is kept within the style's range rather than the old one.
    if (s->MinValue_sync) sl->minValue = s->MinValue;
    if (s->MaxValue_sync) sl->maxValue = s->MaxValue;
    if (s->WholeNumbers_sync) sl->wholeNumbers = s->WholeNumbers;
    if (s->value_sync)
        sl->SetValueWithoutNotify(s->value);
    else
        sl->SetValueWithoutNotify(sl->value());  // moves the handle for a new direction
}

void QELTUIStyleApply::ApplyScrollBarStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.ScrollBarStyles);
    auto* bar = GetComponent<Scrollbar>();
    if (!s || !bar) return;
    ApplySelectable(*s, *bar);
    if (s->direction_sync) bar->direction = static_cast<Scrollbar::Direction>(s->direction);
    if (s->NoofSteps_sync) bar->numberOfSteps = s->NoofSteps;
    if (s->Size_sync) bar->SetSize(s->Size);
    // The value is set last and in both cases, so that the handle is placed for the new direction,
    // steps and size even when the style leaves the value alone.
    bar->SetValueWithoutNotify(s->value_sync ? s->value : bar->value());
}

void QELTUIStyleApply::ApplyDropDownStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.DropDownStyles);
    auto* d = GetComponent<Dropdown>();
    if (!s || !d) return;
    ApplySelectable(*s, *d);
    // Read before the options are cleared, so that the selection can be put back by index
    // afterwards.
    int keep = d->value();
    // The options have no _sync flag: the style's list always replaces the control's, and an empty
    // list leaves the dropdown without options.
    d->options.clear();
    for (const auto& text : s->optionsList) d->options.push_back({text});
    d->SetValueWithoutNotify(s->Value_sync ? s->value : keep);
    // The same index may now stand for different text, so the caption has to be refreshed even if
    // the value did not change.
    d->RefreshShownValue();
}

void QELTUIStyleApply::ApplyInputFieldStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.InputFieldStyles);
    auto* f = GetComponent<InputField>();
    if (!s || !f) return;
    // The limit first, so the style's text is cut to the style's limit.
    if (s->characterLimit_sync) f->characterLimit = s->characterLimit;
    if (s->Text_sync) f->SetTextWithoutNotify(s->Text);
    if (s->contentType_sync) f->contentType = static_cast<InputField::ContentType>(s->contentType);
    if (s->lineType_sync) f->lineType = static_cast<InputField::LineType>(s->lineType);
    if (s->inputType_sync) f->inputType = static_cast<InputField::InputType>(s->inputType);
    if (s->keyBoardType_sync) f->keyboardType = s->keyBoardType;
    if (s->CharacterValidation_sync) f->characterValidation = s->CharacterValidation;
    if (s->CaretBlinkRate_sync) f->caretBlinkRate = s->CaretBlinkRate;
    if (s->CaretWidth_sync) f->caretWidth = s->CaretWidth;
    if (s->CustomCaretColor_sync) f->customCaretColor = s->CustomCaretColor;
    if (s->CaretColor_sync) f->caretColor = s->CaretColor;
    if (s->SelectionColor_sync) f->selectionColor = s->SelectionColor;
    if (s->HideMobileInput_sync) f->shouldHideMobileInput = s->HideMobileInput;
    if (s->Readonly_sync) f->readOnly = s->Readonly;
    ApplySelectable(*s, *f);
    // An input field has two sounds: ApplySelectable has set up Source1 for changes, and Source2
    // is for the end of editing.
    ApplySound(s->onEndEdit.enabled, s->onEndEdit, Source2);
}

void QELTUIStyleApply::ApplyScrollRectStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.ScrollRectFieldStyles);
    auto* sr = GetComponent<ScrollRect>();
    if (!s || !sr) return;
    if (s->Horizontal_sync) sr->horizontal = s->Horizontal;
    if (s->Vertical_sync) sr->vertical = s->Vertical;
    // Elasticity has no flag of its own and travels with the movement type, as the deceleration
    // rate does with inertia below.
    if (s->movementType_sync) {
        sr->movementType = static_cast<ScrollRect::MovementType>(s->movementType);
        sr->elasticity = s->elasticity;
    }
    if (s->Inertia_sync) {
        sr->inertia = s->Inertia;
        sr->decelerationRate = s->DecelerationRate;
    }
    if (s->ScrollSensativity_sync) sr->scrollSensitivity = s->ScrollSensativity;
    // The scroll bars' visibility and spacing are kept in the style: the engine's scroll view
    // has no linked scroll bars.
    ApplySound(s->onValueChange.enabled, s->onValueChange, Source1);
}

// Brings one source in line with its record. The reference parameter is Source1 or Source2 itself,
// so a source created or destroyed here is reflected in the component's own field.
void QELTUIStyleApply::ApplySound(bool enabled, const QELTUISoundEffectAudioSource& rec,
                                  Ref<AudioSource>& source) {
    if (!enabled) {
        if (auto* a = source.get()) Object::Destroy(a);
        // The reference is emptied along with the destruction, so that Start finds no source and
        // connects nothing.
        source = Ref<AudioSource>();
        return;
    }
    auto* a = source.get();
    // An existing source is kept and only reconfigured, so repeated applications don't add more
    // sources to the object.
    if (!a) {
        a = object().AddComponent<AudioSource>();
        source = Ref<AudioSource>(a);
    }
    // A record without a clip name falls back to the standard button click.
    a->SetClip(rec.Clip.empty() ? QELTUtility::GetButtonClickDefaultAudioClip()
                                : GetResources().GetClip(rec.Clip));
    // Without a mixer name the effects group is used; that lookup can itself return an empty name
    // if the mixer has no such group.
    a->SetOutputGroup(rec.Mixer.empty() ? QELTUtility::GetDefaultAudioMixerGroupEffects()
                                        : rec.Mixer);
    a->SetMute(rec.Mute);
    a->playOnAwake = rec.PlayOnAwake;
    a->SetLoop(rec.Loop);
    a->SetVolume(rec.Volume);
    a->SetPitch(rec.Pitch);
    // Priority, pan, spatial blend, reverb and the bypass switches are kept in the record; the
    // engine's mixer plays every voice centred and dry.
}

void QELTUIStyleApply::PlayAudio(AudioSource* source) {
    // The handlers connected in Start can outlive the source they refer to, so null is an expected
    // case and stays silent.
    if (!source) return;
    Log::Info("You have clicked the button!");
    // As a voice of its own: the control's click may hide the control's dialogue.
    source->PlayDetached();
}

// Each run adds handlers without removing earlier ones, so running it twice for one control would
// play the sound twice per event.
void QELTUIStyleApply::Start() {
    // Rectangles, texts and images have no events; a control or source missing connects nothing.
    Ref<AudioSource> one = Source1, two = Source2;
    // The handler holds its own copy of the reference, not the component, and looks the source up
    // at each event. The open parameter list lets one handler serve events with or without
    // arguments; the arguments are ignored.
    auto play = [](const Ref<AudioSource>& src) {
        return [src](auto&&...) { PlayAudio(src.get()); };
    };
    switch (Type) {
        case UIComponentType::Button:
            if (auto* b = GetComponent<Button>(); b && one) b->onClick.Add(play(one));
            break;
        case UIComponentType::Toggle:
            if (auto* t = GetComponent<Toggle>(); t && one) t->onValueChanged.Add(play(one));
            break;
        case UIComponentType::Slider:
            if (auto* sl = GetComponent<Slider>(); sl && one) sl->onValueChanged.Add(play(one));
            break;
        case UIComponentType::ScrollBar:
            if (auto* b = GetComponent<Scrollbar>(); b && one) b->onValueChanged.Add(play(one));
            break;
        case UIComponentType::DropDown:
            if (auto* d = GetComponent<Dropdown>(); d && one) d->onValueChanged.Add(play(one));
            break;
        case UIComponentType::ScrollRect:
            if (auto* sr = GetComponent<ScrollRect>(); sr && one) sr->onValueChanged.Add(play(one));
            break;
        case UIComponentType::InputField:
            // The two sources are tested separately, so a field can have a sound for typing, for
            // the end of editing, for both or for neither.
            if (auto* f = GetComponent<InputField>()) {
                if (one) f->onValueChanged.Add(play(one));
                if (two) f->onEndEdit.Add(play(two));
            }
            break;
        default:
            break;
    }
}

// Adds a style component to the control, points it at the named style and applies it at once. Each
// successful call adds a new component, even if the control already has one.
QELTUIStyleApply* ApplyNamedStyle(Object* control, UIComponentType kind,
                                  const std::string& stylename) {
    const QELTUIStyle& style = QELTUIStyle::Instance();
    int index = style.IndexOf(kind, stylename);
    // A null control or an unknown name returns null before anything is added.
    if (!control || index < 0) return nullptr;
    auto* apply = control->AddComponent<QELTUIStyleApply>();
    // Type and index must be set before ApplyUIStyle, which branches on the first and selects the
    // entry with the second. The result is non-null even if the object has no control of that
    // kind, in which case only the component was added.
    apply->Type = kind;
    apply->selectedStyleIndex = index;
    apply->ApplyUIStyle(style);
    return apply;
}

namespace QELTUtility {

// Looks the object up by name first, so later calls share the one created earlier.
Object* GetSoundManagerObject() {
    if (Object* o = Object::Find("SoundManager")) return o;
    return Object::Create("SoundManager");
}

AudioSource* AddAudioSourceWithName(const std::string& name) {
    // A fresh object is created on every call, with no search for an existing one of that name.
    Object* o = Object::Create(name, GetSoundManagerObject());
    return o->AddComponent<AudioSource>();
}

AudioClipPtr GetButtonClickDefaultAudioClip() {
    return GetResources().GetClip(kButtonClickClip);
}
AudioClipPtr GetBackgroundMusicDefaultAudioClip() {
    return GetResources().GetClip(kBackgroundMusicClip);
}

namespace {
// Returns the name only if the mixer really has that group, otherwise an empty string; callers
// must be ready for the empty result.
std::string Group(const char* name) {
    if (GetAudioMixer().HasGroup(name)) {
        Log::Info("Got Audio Mixer");
        return name;
    }
    Log::Info("No Audio Mixer Found");
    return {};
}
}  // namespace

std::string GetDefaultAudioMixerGroupEffects() {
    return Group("Effects");
}
std::string GetDefaultAudioMixerGroupMusic() {
    return Group("Music");
}

}  // namespace QELTUtility

}  // namespace jam::ui
