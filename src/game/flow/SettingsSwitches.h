#pragma once
#include <string>

namespace jam::game::flow {

// The player's stored on/off switches and quality level, readable by every layer; the settings
// screen is their only writer.
struct SettingsSwitches {
    static std::string SoundKey() { return "Sound"; }
    static std::string EffectsKey() { return "Effect"; }
    static std::string VibrateKey() { return "Vibrate"; }
    static std::string QualityKey() { return "Quality"; }

    // An absent switch reads as off; the settings screen writes the defaults on first start.
    static bool Sound();
    static bool Effects();
    static bool Vibrate();
    static int Quality();
};

}  // namespace jam::game::flow
