/*
 * Keeps the player's music, effects, vibration and quality choices in the stored preferences and
 * carries them to the mixer, the vibration player and the graphics. Waking fills in defaults for
 * keys never stored and then sets the controls. Start applies the stored values again, so the
 * order is defaults, display, apply. A changed control goes through its press handler to the same
 * setters, which both apply and store, so the screen holds no second copy of a choice.
 */
#include "shell/SettingsScreenManager.h"

#include <algorithm>

#include "ads/AdInitializer.h"
#include "game/flow/SettingsSwitches.h"
#include "game/flow/VibrationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"
#include "shell/GameAudio.h"
#include "shell/GraphicsQuality.h"

using jam::game::flow::SettingsSwitches;
using jam::game::flow::VibrationManager;

namespace Log = jam::Log;
using jam::Prefs::GetInt;
using jam::Prefs::HasKey;

namespace jam::shell {

SettingsScreenManager::SettingsScreenManager() : Mixer(&jam::GetAudioMixer()) {}

std::string SettingsScreenManager::GetSoundSaveKey() {
    return SettingsSwitches::SoundKey();
}
std::string SettingsScreenManager::GetEffectsSaveKey() {
    return SettingsSwitches::EffectsKey();
}
std::string SettingsScreenManager::GetVibrateSaveKey() {
    return SettingsSwitches::VibrateKey();
}
std::string SettingsScreenManager::GetQualitySettingsSaveKey() {
    return SettingsSwitches::QualityKey();
}

bool SettingsScreenManager::GetSound() {
    return SettingsSwitches::Sound();
}
bool SettingsScreenManager::GetEffect() {
    return SettingsSwitches::Effects();
}
bool SettingsScreenManager::GetVibrate() {
    return SettingsSwitches::Vibrate();
}
int SettingsScreenManager::GetQualitySettings() {
    // The clamp is on reading, so a level stored where more levels existed still gives one that
    // can be used here.
    return ClampQuality(SettingsSwitches::Quality());
}

// With 3 levels, 5 becomes 2 and -1 becomes 0. A count of zero is caught first, because std::clamp
// with an upper bound of -1 below its lower bound of 0 is undefined.
int SettingsScreenManager::ClampQuality(int quality) {
    int count = jam::Device::QualityLevelCount();
    return count <= 0 ? 0 : std::clamp(quality, 0, count - 1);
}

// InitSetting must come before LoadSettingsDisplay, or on a first run the controls would be read
// from keys not yet written.
void SettingsScreenManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    InitSetting();
    LoadSettingsDisplay();
}

void SettingsScreenManager::Start() {
    ApplySavedSettings();
}

// Without a mixer this only warns; the setters still store the choice, so it is applied once a
// mixer is there.
void SettingsScreenManager::SetMixer(const char* parameter, float dB) {
    if (!Mixer) {
        Log::Warning(std::string("SettingsScreenManager: no mixer for ") + parameter);
        return;
    }
    Mixer->SetFloat(parameter, dB);
}

void SettingsScreenManager::SetSound(bool sound) {
    Log::Info(" Sound Set ");
    if (sound) {
        // 0 dB is unity gain, so "on" leaves the music at its mixed level.
        SetMixer(GameAudio::MusicVolumeParameter, 0.f);
        Log::Info(" Sound On ");
    } else {
        SetMixer(GameAudio::MusicVolumeParameter, jam::AudioMixer::kSilenceDb);
        Log::Info(" Sound off ");
    }
    meta::keys::Sound.Set(sound ? 1 : 0);
}

void SettingsScreenManager::SetEffect(bool effect) {
    if (effect) {
        Log::Info(" Effects On ");
        SetMixer(GameAudio::EffectsVolumeParameter, 0.f);
    } else {
        Log::Info(" Effects off ");
        SetMixer(GameAudio::EffectsVolumeParameter, jam::AudioMixer::kSilenceDb);
    }
    meta::keys::Effect.Set(effect ? 1 : 0);
}

// Only the toggle's handler passes true for vibrateWhenOn. Defaults and reapplied values pass
// false, so opening a scene does not buzz.
void SettingsScreenManager::SetVibrate(bool value, bool vibrateWhenOn) {
    if (!value) {
        meta::keys::Vibrate.Set(0);
        return;
    }
    // Stored first: the vibration player consults the switch itself.
    meta::keys::Vibrate.Set(1);
    Log::Info("Vibrate");
    if (!vibrateWhenOn) return;
    if (auto* v = VibrationManager::Instance.get())
        v->VibrateMedium();
    else
        Log::Warning("SettingsScreenManager: no VibrationManager to confirm the switch");
}

void SettingsScreenManager::SetQualitySettings(int quality) {
    Log::Info(" Quality Settings Set " + std::to_string(quality));
    int clamped = ClampQuality(quality);
    if (clamped != quality)
        Log::Warning("Quality level " + std::to_string(quality) + " is not available; using " +
                     std::to_string(clamped));
    // The clamped level is stored, not the requested one, so preference, device and
    // GraphicsQuality agree.
    meta::keys::Quality.Set(clamped);
    jam::Device::SetQualityLevel(clamped, true);
    GraphicsQuality::Apply(clamped);
}

// Each setter writes its key, so a default is used once and never replaces a later choice,
// including a stored 0.
void SettingsScreenManager::InitSetting() {
    if (!HasKey(GetVibrateSaveKey())) SetVibrate(DefaultVibrateValue, false);
    if (!HasKey(GetSoundSaveKey())) SetSound(DefaultSoundValue);
    if (!HasKey(GetEffectsSaveKey())) SetEffect(DefaultEffectsValue);
    if (!HasKey(GetQualitySettingsSaveKey())) SetQualitySettings(DefaultQualityValue);
}

// Set without notifying, since a change event would lead back into the setters and could vibrate
// the device. Controls not assigned are skipped.
void SettingsScreenManager::LoadSettingsDisplay() {
    if (auto* t = SoundDisplay.get()) t->SetIsOnWithoutNotify(GetSound());
    if (auto* t = EffectsDisplay.get()) t->SetIsOnWithoutNotify(GetEffect());
    if (auto* t = VibrateDisplay.get()) t->SetIsOnWithoutNotify(GetVibrate());
    int quality = GetQualitySettings();
    Log::Info(" Quality settings save value " + std::to_string(quality));
    if (auto* d = QualityDisplay.get()) d->SetValueWithoutNotify(quality);
}

// Goes through the full setters, which rewrite the same preferences; a quality level out of range
// is thereby corrected in storage too.
void SettingsScreenManager::ApplySavedSettings() {
    SetQualitySettings(GetQualitySettings());
    SetVibrate(GetVibrate(), false);
    SetSound(GetSound());
    SetEffect(GetEffect());
}

// The handlers read the control's new state instead of flipping the stored one, so the two cannot
// drift apart. Without a control nothing changes.
void SettingsScreenManager::SoundSettingsDidChangedPressed() {
    if (auto* t = SoundDisplay.get()) SetSound(t->isOn());
}
void SettingsScreenManager::EffectSettingsDidChangedPressed() {
    if (auto* t = EffectsDisplay.get()) SetEffect(t->isOn());
}
void SettingsScreenManager::VibrateSettingsDidChangedPressed() {
    if (auto* t = VibrateDisplay.get()) SetVibrate(t->isOn(), true);
}
void SettingsScreenManager::QualitySettingsDidChangedPressed() {
    // The dropdown's index is used directly as the quality level, so its options must be in level
    // order.
    if (auto* d = QualityDisplay.get()) SetQualitySettings(d->value());
}

void SettingsScreenManager::RateButtonPressed() {
    jam::ads::AdInitializer::RateUsButtonPress();
    Log::Info(" Rate us Here ");
}

void SettingsScreenManager::PrivacyPolicyButtonPressed() {
    Log::Info(" Privacy Policy Here ");
    jam::ads::AdInitializer::PrivacyPolicyButtonPress();
}

}  // namespace jam::shell
