/*
 * Ties a slider to one mixer level by way of the prefs: SetValue stores the slider's value, then
 * sends the stored value to the mixer. The subclasses differ only in their key and mixer
 * parameter.
 */
#include "shell/VolumeSliders.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "shell/GameAudio.h"

namespace jam::shell {

MixerVolumeSlider::MixerVolumeSlider(std::string key_, std::string parameter_)
    : Mixer(&jam::GetAudioMixer()), key(std::move(key_)), parameter(std::move(parameter_)) {}

BackgroundMusicVolume::BackgroundMusicVolume()
    : MixerVolumeSlider("BackgroundMusicVolume", GameAudio::MusicVolumeParameter) {}

EffectsVolume::EffectsVolume()
    : MixerVolumeSlider("EffectsVolume", GameAudio::EffectsVolumeParameter) {}

void MixerVolumeSlider::Start() {
    float stored = jam::Prefs::GetFloat(key, 0.f);
    // Set silently, because SetValue follows at once and would otherwise run twice if the slider
    // notifies it.
    if (auto* s = Slide.get()) s->SetValueWithoutNotify(stored);
    SetValue();
}

void MixerVolumeSlider::SetValue() {
    // Without a slider the stored level still reaches the mixer, or 0 when none is stored.
    if (auto* s = Slide.get()) jam::Prefs::SetFloat(key, s->value());
    if (Mixer)
        Mixer->SetFloat(parameter, jam::Prefs::GetFloat(key, 0.f));
    else
        jam::Log::Warning("Volume slider '" + key + "' has no mixer");
}

void MixerVolumeSlider::ResetToDefault() {
    if (auto* s = Slide.get()) s->SetValueWithoutNotify(0.f);
    SetValue();
}

}  // namespace jam::shell
