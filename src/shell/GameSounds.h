#pragma once
#include <atomic>

#include "game/flow/AudioManager.h"
#include "platform/audio/AudioClip.h"

namespace jam::shell {

// The game's sounds, synthesised once per process: the sixteen named effects, the UI click, the
// coin counter's tick and the background music loop.
namespace GameSounds {
jam::AudioClipPtr Effect(game::flow::SoundName name);
jam::AudioClipPtr Click();
jam::AudioClipPtr CoinCount();
// The music loop: a pending clip at first (it is long to make), filled by Prewarm or
// MakeMusicNow; a voice started on it is heard from its start once it is made.
jam::AudioClipPtr MusicLoop();
// Makes the music loop on this thread if it is not made yet (waits if Prewarm is making it).
void MakeMusicNow();
// Synthesises every sound not made yet, the music first, stopping between two sounds (and
// between two notes of the music) once *stop is set. Safe on any thread: each sound is made
// once, and a caller that asks for an effect still being made waits for it.
void Prewarm(const std::atomic<bool>& stop);
// The haptic pulse that goes with each named effect in the game's sound table.
game::flow::VibrationIntensity PulseFor(game::flow::SoundName name);
}  // namespace GameSounds

}  // namespace jam::shell
