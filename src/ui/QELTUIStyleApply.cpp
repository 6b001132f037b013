#include "ui/QELTUIStyleApply.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShadow.h"

namespace jam::ui {

template <class List>
const typename List::value_type* QELTUIStyleApply::Pick(const List& list) {
    selectedStyleNames.clear();
    for (const auto& s : list) selectedStyleNames.push_back(s.stylename);
    if (selectedStyleIndex < 0 || selectedStyleIndex >= static_cast<int>(list.size()))
        return nullptr;
    return &list[static_cast<size_t>(selectedStyleIndex)];
}

void QELTUIStyleApply::ApplyUIStyle() {
    ApplyUIStyle(QELTUIStyle::Instance());
}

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
        default:
            break;  // the other kinds have no style records yet
    }
}

void QELTUIStyleApply::ApplyRectTransformStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.RectTransformStyles);
    auto* rt = GetComponent<RectTransform>();
    if (!s || !rt) return;
    if (s->localPosition_sync) rt->anchoredPosition = {s->localPosition.x, s->localPosition.y};
    if (s->size_sync) rt->sizeDelta = s->size;
    if (s->pivot_sync) rt->pivot = s->pivot;
    // Rotation and scale belong to the object's transform, which canvases do not draw turned.
}

namespace {

// The last shadow component of the kind on the object (a shadow that is not an outline, or an
// outline).
UiShadow* FindShadow(Object& o, bool outline) {
    UiShadow* found = nullptr;
    for (auto& c : o.components())
        if (auto* s = dynamic_cast<UiShadow*>(c.get()); s && s->IsOutline() == outline) found = s;
    return found;
}

template <class T>
void ApplyShadow(Object& o, const QELTUIStyleEffectOutline& e) {
    constexpr bool outline = std::is_same_v<T, UiOutline>;
    UiShadow* s = FindShadow(o, outline);
    if (!e.enabled) {
        if (s) Object::Destroy(s);
        return;
    }
    if (!s) s = o.AddComponent<T>();
    s->effectColor = e.EffectColor;
    s->effectDistance = e.EffectDistance;
    s->useGraphicAlpha = e.UseGraphicAlpha;
}

void ApplyGraphic(const QELTUIStyleComponentGraphic& s, Graphic& g) {
    if (s.color_sync) g.color = s.color;
    if (s.RayCastTarget_sync) g.raycastTarget = s.RayCastTarget;
    // Effects in order: outline, shadow. The soft shadow, gradient and shine are kept in the
    // style and not drawn yet.
    ApplyShadow<UiOutline>(g.object(), s.OutlineEffect);
    ApplyShadow<UiShadow>(g.object(), s.ShadowEffect);
}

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
    if (s->fontStyle_sync)
        t->bold = s->fontStyle == FontStyle::Bold || s->fontStyle == FontStyle::BoldAndItalic;
    if (s->FontSize_sync) t->fontSize = s->FontSize;
    if (s->Alignment_sync) t->alignment = Horizontal(s->Alignment);
    if (s->HorizontalOverflow_sync) t->wrap = s->HorizontalOverflow == HorizontalWrapMode::Wrap;
    ApplyGraphic(*s, *t);
}

void QELTUIStyleApply::ApplyImageStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.ImageStyles);
    auto* img = GetComponent<Image>();
    if (!s || !img) return;
    ApplyGraphic(*s, *img);
    if (s->sourceImage_sync) {
        img->pictureName = s->sourceImage;
        img->picture = nullptr;
    }
    if (s->type_sync) {
        img->type = s->type == ImageType::Filled ? Image::Type::Filled : Image::Type::Simple;
        img->fillAmount = s->fillAmount;
        img->preserveAspect = s->PreserveAspect;
    }
}

void QELTUIStyleApply::ApplyButtonStyles(const QELTUIStyle& style) {
    const auto* s = Pick(style.ButtonStyles);
    auto* b = GetComponent<Button>();
    if (!s || !b) return;
    if (s->transition_sync) {
        if (s->transition == SelectableTransition::ColorTint) {
            b->colors.normalColor = s->colorBlock.normalColor;
            b->colors.pressedColor = s->colorBlock.pressedColor;
            b->colors.disabledColor = s->colorBlock.disabledColor;
        } else {
            // No tint: every state shows the graphic's own colour.
            b->colors.normalColor = b->colors.pressedColor = b->colors.disabledColor =
                Color::White();
        }
    }
    ApplySound(s->Sound, Source1);
}

void QELTUIStyleApply::ApplySound(const QELTUISoundEffectSelectable& sound,
                                  Ref<AudioSource>& source) {
    if (!sound.enabled) {
        if (auto* a = source.get()) Object::Destroy(a);
        source = Ref<AudioSource>();
        return;
    }
    auto* a = source.get();
    if (!a) {
        a = object().AddComponent<AudioSource>();
        source = Ref<AudioSource>(a);
    }
    const auto& rec = sound.eventSoundSource;
    a->SetClip(rec.Clip.empty() ? QELTUtility::GetButtonClickDefaultAudioClip()
                                : GetResources().GetClip(rec.Clip));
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
    if (!source) return;
    Log::Info("You have clicked the button!");
    source->Play();
}

void QELTUIStyleApply::Start() {
    if (Type != UIComponentType::Button) return;
    auto* b = GetComponent<Button>();
    if (!b || !Source1) return;
    Ref<AudioSource> src = Source1;
    b->onClick.Add([src] { PlayAudio(src.get()); });
}

QELTUIStyleApply* ApplyNamedStyle(Object* control, UIComponentType kind,
                                  const std::string& stylename) {
    const QELTUIStyle& style = QELTUIStyle::Instance();
    int index = style.IndexOf(kind, stylename);
    if (!control || index < 0) return nullptr;
    auto* apply = control->AddComponent<QELTUIStyleApply>();
    apply->Type = kind;
    apply->selectedStyleIndex = index;
    apply->ApplyUIStyle(style);
    return apply;
}

namespace QELTUtility {

Object* GetSoundManagerObject() {
    if (Object* o = Object::Find("SoundManager")) return o;
    return Object::Create("SoundManager");
}

AudioSource* AddAudioSourceWithName(const std::string& name) {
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
