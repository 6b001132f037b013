/*
 * Builds mono sample buffers by generating waves or noise and then shaping, summing and joining
 * them. Durations in seconds become lengths through SampleCount, so buffers made from the same
 * duration match sample for sample. Tones come from Sweep, and the chord, arpeggio and melody
 * builders combine those tones with Envelope. Buffers are taken and returned by value, so calls
 * nest without touching the caller's copy. Bad numbers give silence, a default or an unchanged
 * buffer rather than an exception.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"

namespace jam::Synth {

namespace {

constexpr double kRate = AudioClip::kFrequency;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Limits a single SampleCount result to 5,292,000 samples; Concat and Add can still build longer
// buffers from several pieces.
constexpr float kMaxSeconds = 120.f;

// Replaces NaN and infinities before they reach std::max or std::clamp, whose comparisons do not
// filter NaN reliably.
float FiniteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Sine starts at 0, but triangle and saw start at -1 and square at 1, so these three need an
// envelope to begin without a jump. At phase 0.25 triangle gives 0 and saw -0.5.
float WaveAt(Wave wave, double phase) {  // phase in [0, 1)
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Square:
            return phase < 0.5 ? 1.f : -1.f;
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.f;
}

}  // namespace

// Rounds to the nearest sample: 0.5 s gives 22050. Infinity counts as bad input and gives 0, not
// the cap.
int SampleCount(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    // Two minutes is far beyond any sound or loop the game makes; the cap keeps bad input from
    // eating memory.
    return static_cast<int>(std::lround(std::min(seconds, kMaxSeconds) * kRate));
}

// Twelve semitones double the frequency: 81 gives 880 Hz and 57 gives 220 Hz. The float divisor
// matters, since an integer one would drop the steps between octaves.
float MidiToHz(int midi) {
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

Pcm Sweep(Wave wave, float fromHz, float toHz, float seconds, float amplitude) {
    // Written as !(x > 0) so that NaN is refused too. The silence keeps the requested length, so
    // later pieces stay in time.
    if (!(fromHz > 0) || !(toHz > 0) || !std::isfinite(fromHz) || !std::isfinite(toHz)) {
        Log::Warning("Synth: tone frequency must be positive; making silence");
        return Silence(seconds);
    }
    amplitude = FiniteOr(amplitude, 0.f);
    const int n = SampleCount(seconds);
    Pcm out(n);
    const double ratio = static_cast<double>(toHz) / fromHz;
    // Counted in cycles, not radians. Each sample adds frequency / kRate, and the floor step wraps
    // the sum back into the range WaveAt expects.
    double phase = 0;
    if (ratio == 1.0) {
        // A steady tone: the step is the same every sample (and the same as the glide's with a
        // ratio of one, so the samples do not change).
        const double step = fromHz / kRate;
        for (int i = 0; i < n; ++i) {
            out[i] = amplitude * WaveAt(wave, phase);
            phase += step;
            phase -= std::floor(phase);
        }
        return out;
    }
    for (int i = 0; i < n; ++i) {
        out[i] = amplitude * WaveAt(wave, phase);
        // Runs from 0 at the first sample to 1 at the last; a one-sample sound would otherwise
        // divide by zero. Gliding from 220 to 880 Hz, the ratio is 4, so halfway the frequency is
        // 220 * 2 = 440 Hz.
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        phase += fromHz * std::pow(ratio, t) / kRate;
        phase -= std::floor(phase);
    }
    return out;
}

Pcm Noise(float seconds, float amplitude, uint32_t seed) {
    amplitude = FiniteOr(amplitude, 0.f);
    Pcm out(SampleCount(seconds));
    uint32_t x = seed ? seed : 0x9e3779b9u;  // xorshift never leaves zero
    for (float& s : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Maps the 32-bit state to -1..1 before scaling; a state of 2147483648 lands on 0.
        s = amplitude * (static_cast<float>(x) / 2147483648.f - 1.f);
    }
    return out;
}

Pcm Silence(float seconds) {
    return Pcm(SampleCount(seconds), 0.f);
}

Pcm Envelope(Pcm pcm, const Adsr& adsr) {
    const double n = static_cast<double>(pcm.size());
    if (n == 0) return pcm;
    double a = std::max(0.f, FiniteOr(adsr.attack, 0.f)) * kRate;
    double d = std::max(0.f, FiniteOr(adsr.decay, 0.f)) * kRate;
    double r = std::max(0.f, FiniteOr(adsr.release, 0.f)) * kRate;
    const double sustain = std::clamp(FiniteOr(adsr.sustain, 1.f), 0.f, 1.f);
    // With 100 samples and stages of 50, 50 and 100, k is 0.5 and they become 25, 25 and 50. The
    // release then begins where the decay ends, leaving no sustain stretch.
    if (a + d + r > n) {
        const double k = n / (a + d + r);
        a *= k;
        d *= k;
        r *= k;
    }
    // For 100 samples and a release of 10, this is 90: the release factor is 9 / 9 = 1 there and 0
    // at sample 99.
    const double releaseStart = n - r;
    for (size_t i = 0; i < pcm.size(); ++i) {
        const double t = static_cast<double>(i);
        double level;
        // A zero attack or decay makes its own branch unreachable, which also avoids dividing by
        // zero.
        if (t < a) {
            level = t / a;
        } else if (t < a + d) {
            level = 1.0 - (1.0 - sustain) * (t - a) / d;
        } else {
            level = sustain;
        }
        // The release starts from wherever the earlier stages left off and lands on zero at the
        // last sample.
        if (t >= releaseStart && r > 0) level *= (n - 1 - t) / std::max(1.0, r - 1);
        pcm[i] = static_cast<float>(pcm[i] * std::max(0.0, level));
    }
    return pcm;
}

Pcm Gain(Pcm pcm, float gain) {
    gain = FiniteOr(gain, 0.f);
    for (float& s : pcm) s *= gain;
    return pcm;
}

// Each output moves from the previous one toward the input by the fraction alpha, starting from
// zero. When rc equals one sample period, alpha is 0.5. An unusable cutoff leaves the sound
// unfiltered.
Pcm LowPass(Pcm pcm, float cutoffHz) {
    if (!(cutoffHz > 0) || !std::isfinite(cutoffHz)) return pcm;
    const double rc = 1.0 / (kTwoPi * cutoffHz);
    const double alpha = (1.0 / kRate) / (rc + 1.0 / kRate);
    double y = 0;
    for (float& s : pcm) {
        y += alpha * (s - y);
        s = static_cast<float>(y);
    }
    return pcm;
}

Pcm Normalize(Pcm pcm, float peak) {
    float m = 0;
    for (float s : pcm) m = std::max(m, std::fabs(s));
    // Covers empty and silent buffers, which would otherwise divide by zero.
    if (m <= 0) return pcm;
    return Gain(std::move(pcm), FiniteOr(peak, 1.f) / m);
}

Pcm Mix(const Pcm& a, const Pcm& b) {
    return Add(a, b, 0.f);
}

// A negative or non-finite offset becomes 0, so the layer starts with the base. A 50-sample layer
// at offset 80 grows a 100-sample base to 130.
Pcm Add(Pcm base, const Pcm& layer, float offsetSeconds) {
    const size_t offset = static_cast<size_t>(SampleCount(offsetSeconds));
    if (base.size() < offset + layer.size()) base.resize(offset + layer.size(), 0.f);
    for (size_t i = 0; i < layer.size(); ++i) base[offset + i] += layer[i];
    return base;
}

Pcm Concat(const std::vector<Pcm>& parts) {
    size_t total = 0;
    for (const Pcm& p : parts) total += p.size();
    Pcm out;
    out.reserve(total);
    for (const Pcm& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Pcm Chord(Wave wave, const std::vector<float>& hz, float seconds, float amplitude,
          const Adsr& adsr) {
    Pcm out = Silence(seconds);
    if (hz.empty()) return out;
    // Three notes at 0.9 get 0.3 each, so their sum cannot pass 0.9 even when the peaks coincide.
    // The envelope is applied once, to the sum.
    const float each = FiniteOr(amplitude, 0.f) / static_cast<float>(hz.size());
    for (float f : hz) out = Mix(out, Tone(wave, f, seconds, each));
    return Envelope(std::move(out), adsr);
}

Pcm Arpeggio(Wave wave, const std::vector<float>& hz, float noteSeconds, float amplitude,
             const Adsr& adsr) {
    std::vector<Pcm> notes;
    notes.reserve(hz.size());
    for (float f : hz) notes.push_back(Envelope(Tone(wave, f, noteSeconds, amplitude), adsr));
    return Concat(notes);
}

namespace {
// Shared by Melody and MelodySampleCount so both fall back to the same tempo and their lengths
// agree; only Melody warns.
float Tempo(float bpm, bool warn) {
    if (bpm > 0 && std::isfinite(bpm)) return bpm;
    if (warn) Log::Warning("Synth: melody tempo must be positive; using 120 bpm");
    return 120.f;
}
}  // namespace

// Must sum and convert beats exactly as Melody does, or the predicted length would differ from the
// finished tune's.
int MelodySampleCount(const std::vector<Note>& notes, float bpm) {
    const double secondsPerBeat = 60.0 / Tempo(bpm, false);
    double beat = 0;
    for (const Note& note : notes) beat += std::max(0.f, FiniteOr(note.beats, 0.f));
    return SampleCount(static_cast<float>(beat * secondsPerBeat));
}

Pcm Melody(const std::vector<Note>& notes, float bpm, Wave wave, float amplitude, const Adsr& adsr,
           const std::atomic<bool>* stop) {
    bpm = Tempo(bpm, true);
    const double secondsPerBeat = 60.0 / bpm;
    double total = 0;
    for (const Note& note : notes) total += std::max(0.f, FiniteOr(note.beats, 0.f));
    if (total * secondsPerBeat > kMaxSeconds)
        Log::Warning("Synth: melody longer than " + std::to_string(static_cast<int>(kMaxSeconds)) +
                     " s; the rest is cut");
    double beat = 0;
    Pcm out;
    out.reserve(static_cast<size_t>(SampleCount(static_cast<float>(total * secondsPerBeat))));
    for (const Note& note : notes) {
        if (stop && stop->load(std::memory_order_relaxed)) break;
        const float beats = std::max(0.f, FiniteOr(note.beats, 0.f));
        const int start = SampleCount(static_cast<float>(beat * secondsPerBeat));
        beat += beats;
        // Rounding the running position keeps errors from adding up. At 130 bpm a beat is about
        // 20353.85 samples, so seven one-beat notes end at 142477, while seven separately rounded
        // lengths would give 142478. Past the cap start equals end, and the notes come out empty.
        const int end = SampleCount(static_cast<float>(beat * secondsPerBeat));
        const float seconds = static_cast<float>(end - start) / AudioClip::kFrequency;
        Pcm part = note.midi < 0
                       ? Pcm(end - start, 0.f)
                       : Envelope(Tone(wave, MidiToHz(note.midi), seconds, amplitude), adsr);
        part.resize(end - start, 0.f);  // the boundary count is the one that matters
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace jam::Synth
