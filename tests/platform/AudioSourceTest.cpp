/*
 * Tests AudioSource components on live engine objects, with a null device standing in for the
 * sound card. Settings on a source flow into mixer voices, and StepSeconds moves engine time so
 * that those voices advance and end. The tests look at the result from three sides: the source's
 * own state, the device's list of recorded plays, and the mixed level of a single frame. Enabling,
 * activating and destroying objects is checked for its effect on voices too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "harness/Harness.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Resources.h"

namespace jam {
namespace {

// The cast drops any fraction of a sample; 0.25 s gives 11025 samples.
AudioClipPtr Constant(const std::string& name, float seconds, float value = 0.5f) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), value));
}

class AudioSourceTest : public test::EngineTest {
protected:
    // The raw pointer is taken before ownership moves to Audio. It stays usable only while this
    // device is the current one, so a test that installs another must not touch device_
    // afterwards.
    AudioSourceTest() {
        auto dev = std::make_unique<NullAudioDevice>();
        device_ = dev.get();
        Audio::UseDevice(std::move(dev));
    }
    AudioSource* MakeSource(AudioClipPtr clip) {
        // The object is named \"speaker\" because the clamping test looks for that name in the
        // log. A null clip is allowed for sources that just play one-shots.
        auto* s = Object::Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    // Pulls one mono frame, which with constant clips equals the sum of all voice levels.
    float Mix() { return device_->Render(1, 1).at(0); }

    NullAudioDevice* device_ = nullptr;
};

TEST_F(AudioSourceTest, NullDeviceRecordsOneShotsWithGroupVolumeAndPitch) {
    AudioSource* s = MakeSource(nullptr);
    s->SetOutputGroup("Music");
    s->SetVolume(0.5f);
    s->SetPitch(1.5f);
    StepSeconds(0.5);
    s->PlayOneShot(Constant("coin", 1.f), 0.5f);
    s->PlayOneShot(Constant("ding", 1.f));

    ASSERT_EQ(device_->plays().size(), 2u);
    const PlayRecord& r = device_->plays()[0];
    EXPECT_EQ(r.clip, "coin");
    EXPECT_EQ(r.group, "Music");
    // The recorded volume is the source volume times the one-shot scale, 0.5 * 0.5. The second
    // one-shot leaves its scale at the default.
    EXPECT_FLOAT_EQ(r.volume, 0.25f);
    EXPECT_FLOAT_EQ(r.pitch, 1.5f);
    EXPECT_FALSE(r.loop);
    EXPECT_NEAR(r.time, 0.5, 1e-6);
    EXPECT_EQ(device_->plays()[1].clip, "ding");
    // Both sound at once.
    EXPECT_EQ(GetAudioMixer().activeVoiceCount(), 2);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, IsPlayingTurnsFalseWhenTheClipEndsInEngineTime) {
    AudioSource* s = MakeSource(Constant("beep", 0.5f));
    s->Play();
    StepSeconds(0.4);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 0.001f);
    StepSeconds(0.2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(GetAudioMixer().activeVoiceCount(), 0);

    // Twice the pitch, half the time.
    s->SetPitch(2.f);
    // At pitch 2 the 0.5 s clip lasts 0.25 s, so it is still running at 0.2 s and over at 0.3 s.
    s->Play();
    StepSeconds(0.2);
    EXPECT_TRUE(s->isPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingUntilStopped) {
    AudioSource* s = MakeSource(Constant("hum", 0.25f));
    s->SetLoop(true);
    s->Play();
    StepSeconds(3.0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.25f);
    // Cleared mid-play, the loop finishes its current pass and ends.
    s->SetLoop(false);
    // 0.3 s is longer than one whole 0.25 s pass, so the voice must end wherever in the loop it
    // was.
    StepSeconds(0.3);
    EXPECT_FALSE(s->isPlaying());
    s->SetLoop(true);
    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesEveryVoice) {
    AudioSource* s = MakeSource(Constant("tune", 5.f));
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(Constant("pop", 5.f));
    EXPECT_EQ(GetAudioMixer().activeVoiceCount(), 2);

    s->SetEnabled(false);
    // Both the source's main voice and its one-shot must go, not just the one started by Play.
    EXPECT_EQ(GetAudioMixer().activeVoiceCount(), 0);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(log_.Contains("Play ignored while the source is disabled"));
    EXPECT_EQ(GetAudioMixer().activeVoiceCount(), 0);

    // Cleared so that enabling and activating the source again does not start the clip on its own;
    // the voices below come from explicit calls.
    s->playOnAwake = false;
    s->SetEnabled(true);
    s->Play();
    s->PlayOneShot(Constant("pop", 5.f));
    s->object().SetActive(false);
    EXPECT_EQ(GetAudioMixer().activeVoiceCount(), 0);
    s->object().SetActive(true);
    s->Play();
    Object::Destroy(&s->object());
    // The check comes after a step, which lets the engine carry out the destruction.
    Step();
    EXPECT_EQ(GetAudioMixer().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseCarriesOn) {
    AudioSource* s = MakeSource(Constant("tune", 1.f));
    s->Play();
    StepSeconds(0.25);
    s->Pause();
    StepSeconds(2.0);
    EXPECT_FALSE(s->isPlaying());
    // Two seconds pass while paused, twice the clip's length, yet the position stays at 0.25 s.
    EXPECT_NEAR(s->time(), 0.25f, 0.001f);
    EXPECT_EQ(Mix(), 0.f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    StepSeconds(0.5);
    EXPECT_NEAR(s->time(), 0.75f, 0.001f);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachVoicesAlreadySounding) {
    auto& mixer = GetAudioMixer();
    mixer.ExposeParameter("EffectsVolume", "Effects");
    AudioSource* s = MakeSource(Constant("tone", 5.f, 0.6f));
    s->Play();
    s->PlayOneShot(Constant("hit", 5.f, 0.4f), 0.5f);
    // The tone gives 0.6 and the hit 0.4 * 0.5 = 0.2. Halving the source volume then halves both,
    // so the one-shot keeps its own scale.
    EXPECT_FLOAT_EQ(Mix(), 0.6f + 0.2f);
    s->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Mix(), 0.3f + 0.1f);
    s->SetMute(true);
    EXPECT_EQ(Mix(), 0.f);
    EXPECT_TRUE(s->isPlaying());  // muted voices still run
    s->SetMute(false);
    mixer.SetFloat("EffectsVolume", -80.f);
    EXPECT_EQ(Mix(), 0.f);
    // Effects is still at silence level here, so the sound returning proves that voices already
    // running are moved to the new group.
    s->SetOutputGroup("Music");
    EXPECT_FLOAT_EQ(Mix(), 0.3f + 0.1f);
}

TEST_F(AudioSourceTest, OutOfRangeSettingsAreClampedWithALogLine) {
    AudioSource* s = MakeSource(nullptr);
    struct Case {
        float pitch, wantPitch, volume, wantVolume;
    } cases[] = {
        {5.f, 3.f, 2.f, 1.f}, {0.f, 0.1f, -1.f, 0.f}, {std::nanf(""), 1.f, std::nanf(""), 1.f}};
    // Pitch is held to 0.1 to 3 and volume to 0 to 1, while NaN falls back to 1 for both. Each of
    // the three pitches is out of range, hence three log lines.
    for (const Case& c : cases) {
        s->SetPitch(c.pitch);
        s->SetVolume(c.volume);
        EXPECT_FLOAT_EQ(s->pitch(), c.wantPitch);
        EXPECT_FLOAT_EQ(s->volume(), c.wantVolume);
    }
    EXPECT_EQ(log_.Count("AudioSource on 'speaker': pitch"), 3);
    s->Play();
    EXPECT_TRUE(log_.Contains("no clip to play"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceIsEnabled) {
    auto clip = Constant("music", 2.f);
    // The group and loop flag are set after AddComponent, yet the recorded play must carry them,
    // so the clip has to start after the template function has finished its setup.
    GetResources().RegisterTemplate("Radio", [clip](Object* parent) {
        Object* o = Object::Create("Radio", parent);
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetOutputGroup("Music");
        return o;
    });
    GetResources().RegisterTemplate("Quiet", [clip](Object* parent) {
        Object* o = Object::Create("Quiet", parent);
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->playOnAwake = false;
        return o;
    });
    Object* radio = GetResources().Instantiate("Radio");
    GetResources().Instantiate("Quiet");
    ASSERT_EQ(device_->plays().size(), 1u);
    EXPECT_EQ(device_->plays()[0].group, "Music");
    EXPECT_TRUE(device_->plays()[0].loop);
    radio->SetActive(false);
    radio->SetActive(true);
    // Activating the object again starts the clip a second time and adds a second record; the
    // quiet source adds none.
    EXPECT_EQ(device_->plays().size(), 2u);
    EXPECT_TRUE(radio->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWherePlayStarts) {
    AudioSource* s = MakeSource(Constant("tune", 1.f));
    s->SetTime(0.75f);
    s->Play();
    EXPECT_NEAR(s->time(), 0.75f, 1e-4f);
    // Starting at 0.75 s leaves 0.25 s of the clip, so 0.3 s is enough to finish it.
    StepSeconds(0.3);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // the seek was used up
    EXPECT_NEAR(s->time(), 0.f, 1e-4f);
}

}  // namespace
}  // namespace jam
