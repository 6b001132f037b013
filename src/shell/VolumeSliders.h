#pragma once
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Slider;
}

namespace jam::shell {

// A volume slider over one of the mixer's exposed levels, in decibels, kept under its own key.
class MixerVolumeSlider : public jam::Component {
public:
    jam::Ref<jam::Slider> Slide;
    jam::AudioMixer* Mixer = nullptr;

    void SetValue();
    void ResetToDefault();
    void Start() override;

protected:
    MixerVolumeSlider(std::string key, std::string parameter);

private:
    std::string key, parameter;
};

class BackgroundMusicVolume : public MixerVolumeSlider {
public:
    BackgroundMusicVolume();
};

class EffectsVolume : public MixerVolumeSlider {
public:
    EffectsVolume();
};

}  // namespace jam::shell
