/*
 * Reads the player's switches and quality level from the stored preferences on each call, keeping
 * no copy; any non-zero integer counts as on.
 */
#include "game/flow/SettingsSwitches.h"

#include "platform/prefs/PrefStore.h"

namespace jam::game::flow {

bool SettingsSwitches::Sound() {
    return jam::Prefs::GetInt(SoundKey(), 0) != 0;
}
bool SettingsSwitches::Effects() {
    return jam::Prefs::GetInt(EffectsKey(), 0) != 0;
}
bool SettingsSwitches::Vibrate() {
    return jam::Prefs::GetInt(VibrateKey(), 0) != 0;
}
int SettingsSwitches::Quality() {
    return jam::Prefs::GetInt(QualityKey(), 0);
}

}  // namespace jam::game::flow
