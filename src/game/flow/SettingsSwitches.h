#pragma once
#include <string>

#include "meta/progress/PrefKeys.h"

namespace jam::game::flow {

// The player's stored on/off switches and quality level, readable by every layer; the settings
// screen is their only writer.
struct SettingsSwitches {
    static std::string SoundKey() { return meta::keys::Sound.name; }
    static std::string EffectsKey() { return meta::keys::Effect.name; }
    static std::string VibrateKey() { return meta::keys::Vibrate.name; }
    static std::string QualityKey() { return meta::keys::Quality.name; }

    // An absent switch reads as off; the settings screen writes the defaults on first start.
    static bool Sound();
    static bool Effects();
    static bool Vibrate();
    static int Quality();
};

}  // namespace jam::game::flow
