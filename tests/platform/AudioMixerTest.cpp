/*
 * Renders the mixer into plain buffers and compares the samples with values worked out by hand,
 * with no engine or device involved. Tests start voices with Play(), pull frames with Render() and
 * read state back by voice id. Every Render() moves the voices on, so the order and size of the
 * calls decide which part of a clip is heard next. The tests at the end cover the clips
 * themselves: cleaning of samples and late filling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace jam {
namespace {

AudioClipPtr SamplesOf(const std::string& name, int samples, float value) {
    return AudioClip::Create(name, std::vector<float>(samples, value));
}

// The mixer alone, rendered offline the way a device callback would pull it.
class AudioMixerTest : public ::testing::Test {
protected:
    // The defaults give a one-shot effect at normal speed. Returns the mixer's id, which is 0 when
    // nothing was started.
    VoiceId Play(AudioClipPtr clip, const std::string& group = "Effects", float pitch = 1.f,
                 bool loop = false) {
        VoiceDesc d;
        d.clip = std::move(clip);
        d.group = group;
        d.pitch = pitch;
        d.loop = loop;
        return mixer_.Play(d);
    }
    // Mono mix, one float per frame.
    std::vector<float> Render(int frames) {
        std::vector<float> out(frames);
        mixer_.Render(out.data(), frames, 1);
        return out;
    }
    // Counts frames that are not exactly zero. With clips that hold no zero sample this is the
    // number of frames in which a lone voice was heard.
    static int NonZero(const std::vector<float>& v) {
        int n = 0;
        for (float s : v) n += s != 0.f;
        return n;
    }

    // Declared before the mixer, so it already captures while the mixer is built and still does
    // while it is destroyed.
    LogCapture log_;
    AudioMixer mixer_;
};

TEST_F(AudioMixerTest, EffectsAtSilenceLevelRenderNothingWhileMusicStillSounds) {
    ASSERT_TRUE(mixer_.ExposeParameter("MusicVolume", "Music"));
    ASSERT_TRUE(mixer_.ExposeParameter("EffectsVolume", "Effects"));
    Play(SamplesOf("tune", 1000, 0.25f), "Music");
    Play(SamplesOf("pop", 1000, 0.5f), "Effects");

    ASSERT_TRUE(mixer_.SetFloat("EffectsVolume", -80.f));
    // Only the tune's 0.25 is left. With both groups open the sum is 0.25 + 0.5 = 0.75, as checked
    // at the end.
    for (float s : Render(100)) ASSERT_FLOAT_EQ(s, 0.25f);

    ASSERT_TRUE(mixer_.SetFloat("MusicVolume", -80.f));
    EXPECT_EQ(NonZero(Render(100)), 0);

    mixer_.SetFloat("MusicVolume", 0.f);
    mixer_.SetFloat("EffectsVolume", 0.f);
    for (float s : Render(100)) ASSERT_FLOAT_EQ(s, 0.75f);
}

// The comparison is exact, not approximate: at 0 dB and pitch 1 neither gain nor interpolation may
// alter a single bit.
TEST_F(AudioMixerTest, ZeroDecibelsAtUnitPitchLeavesEverySampleUnchangedOnEveryChannel) {
    mixer_.ExposeParameter("EffectsVolume", "Effects");
    mixer_.SetFloat("EffectsVolume", 0.f);
    std::vector<float> wave(300);
    for (int i = 0; i < 300; ++i) wave[i] = 0.8f * std::sin(i * 0.37f);
    Play(AudioClip::Create("wave", wave));
    // Interleaved stereo: frame i occupies 2i and 2i + 1, and the mono clip must reach both.
    std::vector<float> out(300 * 2);
    mixer_.Render(out.data(), 300, 2);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(out[2 * i], wave[i]) << "frame " << i;
        ASSERT_EQ(out[2 * i + 1], wave[i]) << "frame " << i;
    }
}

TEST_F(AudioMixerTest, DecibelParametersMapToLinearGain) {
    mixer_.ExposeParameter("EffectsVolume", "Effects");
    // Looped, so the one voice keeps sounding through all the cases.
    Play(SamplesOf("dc", 100000, 0.5f), "Effects", 1.f, true);
    struct Case {
        // Gain is 10^(dB/20), so -20 gives 0.1. The stored value is held between -80 and 20, and
        // -80 itself means true silence rather than 0.0001.
        float set, stored, gain;
    } cases[] = {
        {0.f, 0.f, 1.f},           {-6.f, -6.f, 0.501187f}, {-20.f, -20.f, 0.1f},
        {-79.f, -79.f, 1.122e-4f}, {-80.f, -80.f, 0.f},     {-200.f, -80.f, 0.f},
        {6.f, 6.f, 1.995262f},     {40.f, 20.f, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(mixer_.SetFloat("EffectsVolume", c.set));
        float dB = 1;
        ASSERT_TRUE(mixer_.GetFloat("EffectsVolume", &dB));
        EXPECT_FLOAT_EQ(dB, c.stored);
        // The tolerance scales with the gain, so the silent cases must give exactly 0.
        EXPECT_NEAR(mixer_.GroupGain("Effects"), c.gain, c.gain * 1e-4f);
        // Loud settings clip at full scale instead of wrapping or overflowing.
        EXPECT_NEAR(Render(1)[0], std::min(1.f, 0.5f * c.gain), 1e-4f);
    }
}

TEST_F(AudioMixerTest, UnknownParametersAndGroupsLogAndChangeNothing) {
    EXPECT_FALSE(mixer_.SetFloat("Nope", -10.f));
    EXPECT_FALSE(mixer_.GetFloat("Nope", nullptr));
    EXPECT_TRUE(log_.Contains("no exposed parameter 'Nope'"));
    EXPECT_FALSE(mixer_.ExposeParameter("X", "NoGroup"));

    mixer_.ExposeParameter("EffectsVolume", "Effects");
    // NaN is refused before it can reach the gain, which stays at 1.
    EXPECT_FALSE(mixer_.SetFloat("EffectsVolume", std::nanf("")));
    EXPECT_FLOAT_EQ(mixer_.GroupGain("Effects"), 1.f);

    // A voice for a group that does not exist still plays, through Master.
    Play(SamplesOf("dc", 10, 0.5f), "Nowhere");
    EXPECT_TRUE(log_.Contains("no group 'Nowhere'"));
    EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
}

TEST_F(AudioMixerTest, GroupLevelsAndMutesReachNestedGroups) {
    ASSERT_TRUE(mixer_.AddGroup("Clicks", "Effects"));
    mixer_.ExposeParameter("EffectsVolume", "Effects");
    // The voice sits in the child group, so whatever silences it below comes from Effects or
    // Master above it.
    Play(SamplesOf("click", 1000, 0.5f), "Clicks");

    mixer_.SetFloat("EffectsVolume", -80.f);
    EXPECT_EQ(NonZero(Render(10)), 0);
    mixer_.SetFloat("EffectsVolume", 0.f);
    mixer_.SetGroupMute("Master", true);
    EXPECT_EQ(NonZero(Render(10)), 0);
    mixer_.SetGroupMute("Master", false);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
}

TEST_F(AudioMixerTest, PitchChangesHowManyFramesAClipLasts) {
    struct Case {
        float pitch;
        // A clip lasts its sample count divided by the pitch, rounded up: 1000 / 3 = 333.3 gives
        // 334 frames, the last one reading sample 999.
        int frames;
    } cases[] = {{1.f, 1000}, {2.f, 500}, {0.5f, 2000}, {3.f, 334}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        VoiceId v = Play(SamplesOf("dc", 1000, 0.5f), "Effects", c.pitch);
        // 3000 frames outlast the longest case, so each voice ends inside its own render and
        // leaves nothing for the next.
        EXPECT_EQ(NonZero(Render(3000)), c.frames);
        EXPECT_FALSE(mixer_.IsAlive(v));
    }
    // Ends exactly on its last frame: alive one frame before.
    VoiceId v = Play(SamplesOf("dc", 1000, 0.5f), "Effects", 2.f);
    // After 499 frames at pitch 2 the voice stands at sample 998 of 1000; one more frame takes it
    // to the end.
    Render(499);
    EXPECT_TRUE(mixer_.IsAlive(v));
    Render(1);
    EXPECT_FALSE(mixer_.IsAlive(v));
}

TEST_F(AudioMixerTest, SlowerPitchInterpolatesBetweenSamples) {
    Play(AudioClip::Create("ramp", {0.f, 0.4f, 0.8f, 0.4f}), "Effects", 0.5f);
    std::vector<float> out = Render(9);
    // Half speed reads positions 0, 0.5, 1 and so on, so frame 1 is (0 + 0.4) / 2 = 0.2. Frame 7,
    // at 3.5, has no next sample and holds the last one, 0.4; frame 8 is past the end.
    std::vector<float> want = {0.f, 0.2f, 0.4f, 0.6f, 0.8f, 0.6f, 0.4f, 0.4f, 0.f};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(out[i], want[i], 1e-6f) << "frame " << i;
}

TEST_F(AudioMixerTest, LoopingVoiceWrapsAroundAndKeepsPlaying) {
    std::vector<float> wave(100);
    // Every sample differs, so a wrap that is off by one frame cannot pass.
    for (int i = 0; i < 100; ++i) wave[i] = (i + 1) / 200.f;
    VoiceId v = Play(AudioClip::Create("loop", wave), "Music", 1.f, true);
    std::vector<float> out = Render(1050);
    for (int i = 0; i < 1050; ++i) ASSERT_FLOAT_EQ(out[i], wave[i % 100]) << "frame " << i;
    EXPECT_TRUE(mixer_.IsAlive(v));
    // 1050 frames leave the voice at sample 50. The 441000 added here are 4410 whole loops, so it
    // is back at 50.
    mixer_.Advance(44100 * 10);
    EXPECT_TRUE(mixer_.IsAlive(v));
    EXPECT_NEAR(mixer_.Time(v), 50.f / 44100.f, 1e-7f);
}

TEST_F(AudioMixerTest, SumIsClampedToFullScale) {
    for (int i = 0; i < 3; ++i) Play(SamplesOf("loud", 10, 0.5f));
    for (int i = 0; i < 3; ++i) Play(SamplesOf("low", 10, -0.9f), "Music");
    // Muting one group at a time drives the sum past each limit: 3 * 0.5 = 1.5 is cut to 1, and 3
    // * -0.9 = -2.7 to -1.
    mixer_.SetGroupMute("Music", true);
    EXPECT_FLOAT_EQ(Render(1)[0], 1.f);
    mixer_.SetGroupMute("Music", false);
    mixer_.SetGroupMute("Effects", true);
    EXPECT_FLOAT_EQ(Render(1)[0], -1.f);
}

TEST_F(AudioMixerTest, PausedVoicesHoldTheirPlaceAndStoppedIdsGoStale) {
    VoiceId v = Play(SamplesOf("dc", 1000, 0.5f));
    Render(100);
    mixer_.SetPaused(v, true);
    EXPECT_EQ(NonZero(Render(100)), 0);
    EXPECT_TRUE(mixer_.IsAlive(v));
    EXPECT_FALSE(mixer_.IsSounding(v));
    EXPECT_NEAR(mixer_.Time(v), 100.f / 44100.f, 1e-7f);
    mixer_.SetPaused(v, false);
    // 100 of the 1000 samples were played before the pause and none during it, so 900 remain.
    EXPECT_EQ(NonZero(Render(2000)), 900);

    // A later voice in the same slot is not reachable through the old id.
    VoiceId w = Play(SamplesOf("dc", 1000, 0.5f));
    // v has already ended; stopping it again must not touch w.
    mixer_.Stop(v);
    EXPECT_TRUE(mixer_.IsAlive(w));
    mixer_.Stop(w);
    EXPECT_FALSE(mixer_.IsAlive(w));
    EXPECT_EQ(mixer_.activeVoiceCount(), 0);
}

TEST_F(AudioMixerTest, FullMixerStealsTheOldestOneShotButNeverALoop) {
    std::vector<VoiceId> ids;
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i)
        ids.push_back(Play(SamplesOf("a", 1000, 0.01f)));
    // Every voice is taken, so this one replaces the first started, and the count stays at the
    // maximum.
    VoiceId extra = Play(SamplesOf("b", 1000, 0.01f));
    EXPECT_NE(extra, 0u);
    EXPECT_FALSE(mixer_.IsAlive(ids[0]));
    EXPECT_TRUE(mixer_.IsAlive(ids[1]));
    EXPECT_EQ(mixer_.activeVoiceCount(), AudioMixer::kMaxVoices);

    // ids[0] was stolen, so the voice that replaced it is stopped in its stead; this frees all
    // voices for the loops.
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) mixer_.Stop(i == 0 ? extra : ids[i]);
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i)
        Play(SamplesOf("loop", 1000, 0.01f), "Music", 1.f, true);
    // With only loops playing there is nothing to steal: the new sound is dropped, with id 0 and a
    // log line.
    EXPECT_EQ(Play(SamplesOf("c", 1000, 0.01f)), 0u);
    EXPECT_TRUE(log_.Contains("'c' dropped"));
}

TEST_F(AudioMixerTest, EmptyOrMissingClipsPlayNothing) {
    EXPECT_EQ(Play(nullptr), 0u);
    EXPECT_EQ(Play(AudioClip::Create("empty", {})), 0u);
    EXPECT_TRUE(log_.Contains("'empty' is empty"));
    EXPECT_EQ(mixer_.activeVoiceCount(), 0);
}

TEST_F(AudioMixerTest, AVoiceOnAPendingClipIsHeardWholeOnceTheClipIsMade) {
    auto clip = AudioClip::CreatePending("later", 200);
    VoiceId id = Play(clip);
    ASSERT_NE(id, 0u);
    // A waiting voice counts as sounding, though it renders silence until the samples arrive.
    EXPECT_TRUE(mixer_.IsSounding(id));
    EXPECT_EQ(NonZero(Render(50)), 0);
    EXPECT_FLOAT_EQ(mixer_.Time(id), 0.f);  // waited at its start

    std::vector<float> ramp(200);
    // Starts at 0.001 rather than 0, so that all 200 samples are counted by NonZero().
    for (int i = 0; i < 200; ++i) ramp[i] = (i + 1) / 1000.f;
    clip->Fill(ramp);
    auto heard = Render(250);
    EXPECT_FLOAT_EQ(heard[0], ramp[0]);
    EXPECT_FLOAT_EQ(heard[199], ramp[199]);
    EXPECT_EQ(NonZero(heard), 200);
    EXPECT_FALSE(mixer_.IsAlive(id));
}

TEST_F(AudioMixerTest, WithoutOutputAVoiceOnAPendingClipRunsOnTime) {
    // Nothing is heard when the voices only advance, so they keep the times they would have.
    VoiceId id = Play(AudioClip::CreatePending("later", 1000));
    mixer_.Advance(600);
    EXPECT_NEAR(mixer_.Time(id), 600.f / AudioClip::kFrequency, 1e-6f);
    // 1200 frames in all exceed the promised 1000, so the voice ends although its clip was never
    // filled.
    mixer_.Advance(600);
    EXPECT_FALSE(mixer_.IsAlive(id));
}

TEST(AudioClipTest, NonFiniteSamplesBecomeSilence) {
    auto clip = AudioClip::Create("bad", {0.5f, std::nanf(""), INFINITY, -0.5f});
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, 0.f, 0.f, -0.5f}));
    // 22050 samples at 44100 a second are half a second.
    EXPECT_FLOAT_EQ(AudioClip::Create("s", std::vector<float>(22050))->length(), 0.5f);
}

TEST(AudioClipTest, APendingClipKeepsItsLengthAndTakesItsSamplesOnce) {
    LogCapture log;
    auto clip = AudioClip::CreatePending("p", 4);
    EXPECT_FALSE(clip->ready());
    // The count is the promised length, known while the sample list is still empty.
    EXPECT_EQ(clip->sampleCount(), 4);
    EXPECT_TRUE(clip->samples().empty());
    clip->Fill({0.25f, std::nanf("")});  // short: padded with silence, the NaN silenced
    ASSERT_TRUE(clip->ready());
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.25f, 0.f, 0.f, 0.f}));
    // A second fill is logged and ignored, so samples do not change once the clip is ready.
    clip->Fill({1.f, 1.f, 1.f, 1.f, 1.f});
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.25f, 0.f, 0.f, 0.f}));
    EXPECT_TRUE(log.Contains("samples given twice"));

    auto longer = AudioClip::CreatePending("q", 2);
    longer->Fill({0.1f, 0.2f, 0.3f});  // cut to the promised length
    EXPECT_EQ(longer->samples(), (std::vector<float>{0.1f, 0.2f}));
}

}  // namespace
}  // namespace jam
