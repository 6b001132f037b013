#pragma once
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Toggle;
class Dropdown;
}  // namespace jam

namespace jam::shell {

// The settings screen and the game's shared on/off switches for music, effects and vibration
// and the quality level. Every choice is stored and applied again whenever a scene holding one
// starts, so the mixer and quality follow the player's choice in every scene.
class SettingsScreenManager : public jam::Component {
public:
    // The first created while none is alive registers itself.
    static inline jam::Ref<SettingsScreenManager> Instance;

    bool DefaultSoundValue = true;
    bool DefaultEffectsValue = true;
    bool DefaultVibrateValue = false;
    int DefaultQualityValue = 0;

    jam::Ref<jam::Toggle> SoundDisplay, EffectsDisplay, VibrateDisplay;
    jam::Ref<jam::Dropdown> QualityDisplay;
    // The game's mixer with "MusicVolume" and "EffectsVolume" exposed; none leaves the levels.
    jam::AudioMixer* Mixer = nullptr;

    static std::string GetSoundSaveKey();
    static std::string GetEffectsSaveKey();
    static std::string GetVibrateSaveKey();
    static std::string GetQualitySettingsSaveKey();

    static bool GetSound();
    static bool GetEffect();
    static bool GetVibrate();
    // The stored level, clamped to the levels the platform has.
    static int GetQualitySettings();
    static int ClampQuality(int quality);

    void SetSound(bool sound);
    void SetEffect(bool effect);
    void SetVibrate(bool value, bool vibrateWhenOn);
    void SetQualitySettings(int quality);

    void InitSetting();
    void LoadSettingsDisplay();
    void ApplySavedSettings();

    void SoundSettingsDidChangedPressed();
    void EffectSettingsDidChangedPressed();
    void VibrateSettingsDidChangedPressed();
    void QualitySettingsDidChangedPressed();
    void RateButtonPressed();
    void PrivacyPolicyButtonPressed();

    SettingsScreenManager();
    void Awake() override;
    void Start() override;

private:
    void SetMixer(const char* parameter, float dB);
};

}  // namespace jam::shell
