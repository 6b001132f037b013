#pragma once
#include "game/flow/AudioManager.h"
#include "platform/audio/AudioClip.h"

// The game's sounds, synthesised once per process: the sixteen named effects, the UI click, the
// coin counter's tick and the background music loop.
namespace GameSounds {
jam::AudioClipPtr Effect(SoundName name);
jam::AudioClipPtr Click();
jam::AudioClipPtr CoinCount();
jam::AudioClipPtr MusicLoop();
// The haptic pulse that goes with each named effect in the game's sound table.
VibrationIntensity PulseFor(SoundName name);
}  // namespace GameSounds
