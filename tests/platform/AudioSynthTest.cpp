/*
 * Checks the sound generators by measuring the sample buffers they return. Lengths are compared
 * with duration times 44100, loudness with the peak, and pitch with a count of wave cycles in a
 * window. Other tests cover envelopes, cancelling a melody, repeatable noise and the handling of
 * bad arguments.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace jam {
namespace {

using namespace Synth;

// Largest distance from zero in either direction; an empty buffer gives 0.
float Peak(const Pcm& p) {
    float m = 0;
    for (float s : p) m = std::max(m, std::fabs(s));
    return m;
}

// Upward zero crossings: one per cycle of a clean tone.
int Cycles(const Pcm& p, size_t from, size_t to) {
    int n = 0;
    // Starts one past the window's first sample because each step looks back at the one before. A
    // tone that begins at zero has no negative sample ahead of it, so its first cycle may go
    // uncounted.
    for (size_t i = from + 1; i < to; ++i) n += p[i - 1] < 0 && p[i] >= 0;
    return n;
}

TEST(AudioSynthTest, EveryHelperMakesTheExpectedLengthAndAudibleContent) {
    const Adsr env{0.01f, 0.02f, 0.6f, 0.05f};
    struct Case {
        const char* name;
        Pcm pcm;
        size_t samples;
    } cases[] = {
        {"sine", Tone(Wave::Sine, 440, 0.25f), 11025},
        {"square", Tone(Wave::Square, 220, 0.1f, 0.5f), 4410},
        {"triangle", Tone(Wave::Triangle, 330, 0.1f), 4410},
        {"saw", Tone(Wave::Saw, 110, 0.1f), 4410},
        {"sweep", Sweep(Wave::Sine, 200, 800, 0.3f), 13230},
        {"noise", LowPass(Noise(0.2f, 0.8f), 2000), 8820},
        {"chord", Chord(Wave::Triangle, {261.6f, 329.6f, 392.f}, 0.5f, 0.9f, env), 22050},
        {"arpeggio", Arpeggio(Wave::Square, {440, 550, 660}, 0.1f, 0.5f, env), 3 * 4410},
        {"melody", Melody({{60, 1}, {-1, 0.5f}, {64, 0.5f}, {67, 2}}, 120, Wave::Sine, 0.5f, env),
         88200},
        {"concat", Concat({Tone(Wave::Sine, 440, 0.1f), Noise(0.05f)}), 4410 + 2205},
        {"add", Add(Tone(Wave::Sine, 440, 0.1f, 0.5f), Noise(0.1f, 0.4f), 0.05f), 4410 + 2205},
        {"mix", Mix(Tone(Wave::Sine, 440, 0.1f, 0.5f), Tone(Wave::Sine, 660, 0.2f, 0.5f)), 8820},
    };
    // Lengths follow from the arguments: the melody has 4 beats at 120 bpm, which is 2 s or 88200
    // samples, and the sound added at 0.05 s for 0.1 s ends at 0.15 s, or 6615 samples.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pcm.size(), c.samples);
        EXPECT_GT(Peak(c.pcm), 0.1f);
        EXPECT_LE(Peak(c.pcm), 1.f);
        auto clip = MakeClip(c.name, c.pcm);
        EXPECT_FLOAT_EQ(clip->length(), c.samples / 44100.f);
    }
}

TEST(AudioSynthTest, TonesHaveTheirFrequencyAndSweepsGlide) {
    EXPECT_NEAR(Cycles(Tone(Wave::Sine, 440, 1.f), 0, 44100), 440, 1);
    EXPECT_NEAR(Cycles(Tone(Wave::Saw, 100, 1.f), 0, 44100), 100, 1);
    // Two octaves in a second, evenly to the ear: one octave up (400 Hz) at the half-way mark,
    // where a straight-line glide would be at 500 Hz.
    Pcm up = Sweep(Wave::Sine, 200, 800, 1.f);
    // The frequency at time t is 200 * 4^t, which sums to about 21 cycles over the first tenth of
    // a second and about 75 over the last.
    EXPECT_NEAR(Cycles(up, 0, 4410), 21, 1);
    EXPECT_NEAR(Cycles(up, 22050 - 2205, 22050 + 2205), 40, 1);
    EXPECT_NEAR(Cycles(up, 44100 - 4410, 44100), 75, 1);
    EXPECT_FLOAT_EQ(Peak(Tone(Wave::Square, 220, 0.1f, 0.5f)), 0.5f);
    // Note 69 is the 440 Hz reference, and 12 semitones up doubles the frequency.
    EXPECT_NEAR(MidiToHz(69), 440.f, 1e-3f);
    EXPECT_NEAR(MidiToHz(81), 880.f, 1e-3f);
}

TEST(AudioSynthTest, EnvelopesStartAndEndAtZeroSoLoopsAndJoinsDoNotClick) {
    Pcm dc(4410, 1.f);
    Pcm shaped = Envelope(dc, {0.01f, 0.01f, 0.5f, 0.02f});
    EXPECT_EQ(shaped.front(), 0.f);
    EXPECT_EQ(shaped.back(), 0.f);
    // The 0.01 s attack is 441 samples long. Attack and decay end by sample 882, so sample 2000 is
    // well inside the sustain.
    EXPECT_NEAR(shaped[441], 1.f, 0.01f);    // top of the attack
    EXPECT_NEAR(shaped[2000], 0.5f, 1e-6f);  // sustain
    // Stages longer than the sound shrink instead of cutting the release off.
    Pcm tiny = Envelope(Pcm(100, 1.f), {1.f, 1.f, 0.5f, 1.f});
    EXPECT_EQ(tiny.back(), 0.f);
    // The three timed stages ask for 3 s but there are just 100 samples, so they must be scaled
    // down together for the attack still to reach an audible level.
    EXPECT_GT(Peak(tiny), 0.5f);

    Pcm tune = Melody({{72, 0.25f}, {76, 0.25f}, {79, 0.5f}}, 100, Wave::Triangle, 0.6f, {});
    EXPECT_EQ(tune.front(), 0.f);
    EXPECT_NEAR(tune.back(), 0.f, 1e-6f);
}

TEST(AudioSynthTest, AMelodyCountsItsSamplesAheadAndStopsWhenAsked) {
    const std::vector<Note> notes = {{72, 1}, {-1, 0.5f}, {76, 1.25f}, {79, 2}};
    // 97 bpm gives beats of a fractional number of samples, so both functions must round alike,
    // and 0 bpm must take the same fallback in both.
    for (float bpm : {112.f, 97.f, 0.f}) {
        SCOPED_TRACE(bpm);
        EXPECT_EQ(static_cast<int>(Melody(notes, bpm, Wave::Sine, 0.5f, {}).size()),
                  MelodySampleCount(notes, bpm));
    }
    // The flag is set before the call, so the melody gives up with an empty result rather than a
    // partial tune.
    const std::atomic<bool> stop{true};
    EXPECT_TRUE(Melody(notes, 112, Wave::Sine, 0.5f, {}, &stop).empty());
}

TEST(AudioSynthTest, OutputIsDeterministic) {
    // The last argument seeds the noise: equal seeds repeat it exactly, another seed changes it.
    EXPECT_EQ(Noise(0.1f, 1.f, 7), Noise(0.1f, 1.f, 7));
    EXPECT_NE(Noise(0.1f, 1.f, 7), Noise(0.1f, 1.f, 8));
    EXPECT_EQ(Chord(Wave::Saw, {300, 400}, 0.2f, 0.8f, {}),
              Chord(Wave::Saw, {300, 400}, 0.2f, 0.8f, {}));
}

TEST(AudioSynthTest, BadArgumentsGiveSilenceOrNothingWithoutCrashing) {
    LogCapture log;
    Pcm bad = Tone(Wave::Sine, -5, 0.1f);
    // A bad frequency still yields the requested length as silence, so sounds joined after it keep
    // their timing. A bad duration gives an empty buffer instead.
    EXPECT_EQ(bad.size(), 4410u);
    EXPECT_EQ(Peak(bad), 0.f);
    EXPECT_TRUE(log.Contains("frequency must be positive"));
    EXPECT_TRUE(Tone(Wave::Sine, 440, -1.f).empty());
    EXPECT_TRUE(Tone(Wave::Sine, 440, std::nanf("")).empty());
    EXPECT_EQ(Silence(1e9f).size(), 120u * 44100u);                     // capped, not gigabytes
    EXPECT_EQ(Melody({{60, 1}}, 0, Wave::Sine, 1, {}).size(), 22050u);  // falls back to 120 bpm
    // An all-zero buffer has no peak to scale by and must stay zero rather than turn into NaN.
    EXPECT_EQ(Peak(Normalize(Pcm(10, 0.f))), 0.f);
    EXPECT_FLOAT_EQ(Peak(Normalize(Tone(Wave::Sine, 440, 0.1f, 0.2f), 0.9f)), 0.9f);
}

}  // namespace
}  // namespace jam
