#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace jam {

// Sound made in code. Every helper works on plain mono sample buffers at 44,100 Hz, so pieces
// can be layered and joined before they become a clip; the same arguments always give the same
// samples.
namespace Synth {

using Pcm = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain is a level (0..1). When a sound is shorter than
// attack + decay + release, the three stages shrink in proportion so the sound still ends at
// zero, which keeps loops and joins free of clicks.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

// A note for Melody: a MIDI note number (69 = A4 = 440 Hz; below 0 = rest) lasting some beats.
struct Note {
    int midi;
    float beats;
};

int SampleCount(float seconds);
float MidiToHz(int midi);

// A tone whose frequency glides from fromHz to toHz over the sound (exponentially, so the glide
// is even to the ear). The phase runs on across the glide, so there are no clicks.
Pcm Sweep(Wave wave, float fromHz, float toHz, float seconds, float amplitude = 1.f);
inline Pcm Tone(Wave wave, float hz, float seconds, float amplitude = 1.f) {
    return Sweep(wave, hz, hz, seconds, amplitude);
}
// White noise from a fixed seed.
Pcm Noise(float seconds, float amplitude = 1.f, uint32_t seed = 1);
Pcm Silence(float seconds);

Pcm Envelope(Pcm pcm, const Adsr& adsr);
Pcm Gain(Pcm pcm, float gain);
// One-pole low-pass: softens noise into thuds and whooshes.
Pcm LowPass(Pcm pcm, float cutoffHz);
// Scales so the loudest sample has magnitude peak; silence stays silence.
Pcm Normalize(Pcm pcm, float peak = 0.9f);

// Sample-wise sum; the result is as long as the longer input.
Pcm Mix(const Pcm& a, const Pcm& b);
// Sums layer into base starting offsetSeconds in, growing base when the layer runs past it.
Pcm Add(Pcm base, const Pcm& layer, float offsetSeconds);
Pcm Concat(const std::vector<Pcm>& parts);

// Notes sounding together, each at amplitude / count so the chord keeps the given level.
Pcm Chord(Wave wave, const std::vector<float>& hz, float seconds, float amplitude,
          const Adsr& adsr);
// Notes one after another, each noteSeconds long with its own envelope.
Pcm Arpeggio(Wave wave, const std::vector<float>& hz, float noteSeconds, float amplitude,
             const Adsr& adsr);
// A tune for looping: note boundaries come from the running beat count, so the length is exactly
// the total beats at the tempo and the loop never drifts; every note ends at zero. Once *stop is
// set (checked between notes) it gives up and returns the notes made so far.
Pcm Melody(const std::vector<Note>& notes, float bpm, Wave wave, float amplitude, const Adsr& adsr,
           const std::atomic<bool>* stop = nullptr);
// How many samples Melody makes for these notes, without making them.
int MelodySampleCount(const std::vector<Note>& notes, float bpm);

inline AudioClipPtr MakeClip(std::string name, Pcm pcm) {
    return AudioClip::Create(std::move(name), std::move(pcm));
}

}  // namespace Synth
}  // namespace jam
