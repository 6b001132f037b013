/*
 * Reads the stored preferences afresh on each call; a switch is on for any nonzero value, and
 * quality is returned unchanged.
 */
#include "game/flow/SettingsSwitches.h"

#include "platform/prefs/PrefStore.h"

namespace jam::game::flow {

bool SettingsSwitches::Sound() {
    return meta::keys::Sound.Get() != 0;
}
bool SettingsSwitches::Effects() {
    return meta::keys::Effect.Get() != 0;
}
bool SettingsSwitches::Vibrate() {
    return meta::keys::Vibrate.Get() != 0;
}
int SettingsSwitches::Quality() {
    return meta::keys::Quality.Get();
}

}  // namespace jam::game::flow
