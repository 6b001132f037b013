/*
 * Turns a drop-down or a row of toggles into a stored and applied quality level. Both pickers read
 * one preference, put it on their control without notifying, and then send the control's value
 * through Apply, which saves it and sets the device and the game's graphics. Opening a scene with
 * a picker therefore also reapplies the saved level.
 */
#include "shell/QualityPickers.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"
#include "shell/GraphicsQuality.h"
#include "shell/SettingsScreenManager.h"

namespace jam::shell {

namespace {

// The clamped level is the one stored, so the preference, the device and GraphicsQuality agree.
void Apply(int level) {
    int clamped = SettingsScreenManager::ClampQuality(level);
    meta::keys::QualityLevel.Set(clamped);
    jam::Device::SetQualityLevel(clamped, true);
    GraphicsQuality::Apply(clamped);
}

int StoredLevel() {
    if (!jam::Prefs::HasKey(QualityLevelPref::Key))
        meta::keys::QualityLevel.Set(QualityLevelPref::FirstUseLevel);
    return SettingsScreenManager::ClampQuality(jam::Prefs::GetInt(QualityLevelPref::Key));
}

}  // namespace

void QualitySettingsDropDown::Start() {
    Quality = GetComponent<jam::Dropdown>();
    SetInitialValue();
}

void QualitySettingsDropDown::SetInitialValue() {
    int level = StoredLevel();
    if (auto* d = Quality.get()) d->SetValueWithoutNotify(level);
    SetValue();
}

void QualitySettingsDropDown::SetValue() {
    auto* d = Quality.get();
    if (!d) {
        jam::Log::Warning("QualitySettingsDropDown: no drop-down on '" + object().name + "'");
        return;
    }
    Apply(d->value());
}

void QualitySettingsDropDown::ResetToDefault() {
    if (auto* d = Quality.get()) d->SetValueWithoutNotify(QualityLevelPref::FirstUseLevel);
    SetValue();
}

int QualitySettingsToggleGroup::GetSelectedToggleIndex() const {
    for (size_t i = 0; i < AllToggles.size(); ++i)
        if (AllToggles[i] && AllToggles[i]->isOn()) return static_cast<int>(i);
    return -1;
}

void QualitySettingsToggleGroup::SetInitialValue() {
    if (!jam::Prefs::HasKey(QualityLevelPref::Key))
        meta::keys::QualityLevel.Set(QualityLevelPref::FirstUseLevel);
    // Read unclamped, unlike StoredLevel: clamping would turn a level without a toggle into
    // another toggle's choice.
    int level = jam::Prefs::GetInt(QualityLevelPref::Key);
    // A stored level without a toggle stays stored, and no toggle is changed.
    if (level < 0 || level >= static_cast<int>(AllToggles.size()) || !AllToggles[level]) return;
    // The wanted toggle goes on before the others go off, so the row is not left without a
    // selection in between.
    AllToggles[level]->SetIsOnWithoutNotify(true);
    for (size_t i = 0; i < AllToggles.size(); ++i)
        if (static_cast<int>(i) != level && AllToggles[i])
            AllToggles[i]->SetIsOnWithoutNotify(false);
    SetValue();
}

void QualitySettingsToggleGroup::SetValue() {
    int i = GetSelectedToggleIndex();
    if (i < 0) return;
    Apply(i);
}

void QualitySettingsToggleGroup::ResetToDefault() {
    int i = QualityLevelPref::FirstUseLevel;
    // Without a toggle for level 1 the row stays as it is, and SetValue applies whichever toggle
    // is on.
    if (i < static_cast<int>(AllToggles.size()) && AllToggles[i]) {
        for (size_t k = 0; k < AllToggles.size(); ++k)
            if (AllToggles[k]) AllToggles[k]->SetIsOnWithoutNotify(static_cast<int>(k) == i);
    }
    SetValue();
}

}  // namespace jam::shell
