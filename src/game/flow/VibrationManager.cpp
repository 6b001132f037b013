/*
 * Both routes, by intensity and by length, end in the millisecond overload, where the player's
 * setting is checked, so neither can bypass it. Medium, for example, becomes a request for 75 ms.
 */
#include "game/flow/VibrationManager.h"

#include "game/flow/SettingsSwitches.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"

namespace jam::game::flow {

void VibrationManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
}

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
        // None lands here, so it requests no vibration at all.
        default:
            break;
    }
}

void VibrationManager::Vibrate(long milisecods) {
    if (!SettingsSwitches::Vibrate()) return;
    jam::Device::Vibrate(static_cast<int>(milisecods));
}

}  // namespace jam::game::flow
