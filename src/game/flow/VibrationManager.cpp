#include "game/flow/VibrationManager.h"

#include <string>

#include "game/flow/SettingsSwitches.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void VibrationManager::Awake() { jam::RegisterFirstInstance(Instance, this); }

void VibrationManager::Vibrate(VibrationIntensity intensity) {
    switch (intensity) {
        case VibrationIntensity::Short:
            Vibrate(kShortMs);
            break;
        case VibrationIntensity::Medium:
            Vibrate(kMediumMs);
            break;
        case VibrationIntensity::Long:
            Vibrate(kLongMs);
            break;
        default:
            break;
    }
}

void VibrationManager::Vibrate(long milisecods) {
    if (!SettingsSwitches::Vibrate()) return;
    jam::Log::Info("Vibrate " + std::to_string(milisecods) + " ms");
}
