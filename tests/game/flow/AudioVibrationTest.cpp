/*
 * Checks how a named sound becomes a clip on the audio device and a pulse on the vibration device,
 * and which vibration manager answers for the game. Plays are read back from a silent device and
 * pulses from the list of lengths that Device keeps. The "Vibrate" preference gates the pulses but
 * not the sounds, so tests that expect a pulse set it first.
 */
#include <gtest/gtest.h>

#include "game/flow/AudioManager.h"
#include "game/flow/VibrationManager.h"
#include "harness/Harness.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"

using jam::game::flow::AudioManager;
using jam::game::flow::SoundName;
using jam::game::flow::VibrationIntensity;
using jam::game::flow::VibrationManager;

namespace {

using jam::Object;
using jam::test::EngineTest;

class AudioVibrationTest : public EngineTest {
protected:
    AudioVibrationTest() {
        auto d = std::make_unique<jam::NullAudioDevice>();
        // Audio takes ownership of the device on the next line; this plain pointer is kept only to
        // read the recorded plays.
        device = d.get();
        jam::Audio::UseDevice(std::move(d));
        // Created before any other manager, so this one becomes the Instance.
        vibration = Object::Create("Vibration")->AddComponent<VibrationManager>();
        Object* o = Object::Create("Audio");
        audio = o->AddComponent<AudioManager>();
        source = o->AddComponent<jam::AudioSource>();
        // Keeps the source quiet during setup, so the plays a test counts are those it asked for.
        source->playOnAwake = false;
        win = jam::Synth::MakeClip("WinClip", jam::Synth::Tone(jam::Synth::Wave::Sine, 440, 0.2f));
        drop =
            jam::Synth::MakeClip("DropClip", jam::Synth::Tone(jam::Synth::Wave::Sine, 220, 0.1f));
        // Win is listed twice with different clips and pulses to show that the first entry is
        // used. CarCrash is left out so that a lookup can fail.
        audio->musicSounds = {{SoundName::Win, source, win, VibrationIntensity::Long},
                              {SoundName::GenericDrop, source, drop, VibrationIntensity::None},
                              {SoundName::Win, source, drop, VibrationIntensity::Short}};
        Step();
    }
    jam::NullAudioDevice* device;
    VibrationManager* vibration;
    AudioManager* audio;
    jam::AudioSource* source;
    jam::AudioClipPtr win, drop;
};

TEST_F(AudioVibrationTest, ANamedSoundPlaysItsClipWithThePulseOfItsFirstEntry) {
    jam::Prefs::SetInt("Vibrate", 1);
    audio->PlaySound(SoundName::Win);
    ASSERT_EQ(device->plays().size(), 1u);
    EXPECT_EQ(device->plays()[0].clip, "WinClip");
    EXPECT_TRUE(source->isPlaying());
    // 120 is the Long pulse of the first Win entry; the second entry would have given 50.
    EXPECT_EQ(jam::Device::Vibrations(), std::vector<int>{120});
    audio->PlaySound(SoundName::GenericDrop);
    EXPECT_EQ(device->plays().back().clip, "DropClip");
    EXPECT_EQ(jam::Device::Vibrations().size(), 1u);  // an entry without a pulse
}

TEST_F(AudioVibrationTest, AMissingSoundPlaysNothingAndVibrationOffStillPlaysTheSound) {
    jam::Prefs::SetInt("Vibrate", 1);
    audio->PlaySound(SoundName::CarCrash);
    EXPECT_TRUE(log_.Contains("Sound Not Found"));
    EXPECT_TRUE(device->plays().empty());
    EXPECT_TRUE(jam::Device::Vibrations().empty());
    jam::Prefs::SetInt("Vibrate", 0);
    audio->PlaySound(SoundName::Win);
    // One play in total: the missing sound added none, and this one was heard with vibration off.
    EXPECT_EQ(device->plays().size(), 1u);
    EXPECT_TRUE(jam::Device::Vibrations().empty());
}

TEST_F(AudioVibrationTest, IntensitiesMapToTheirLengthsOnlyWhileVibrationIsOn) {
    jam::Prefs::SetInt("Vibrate", 1);
    // The value 9 lies outside the named intensities and, like None, must record nothing.
    for (auto i : {VibrationIntensity::None, VibrationIntensity::Short, VibrationIntensity::Medium,
                   VibrationIntensity::Long, static_cast<VibrationIntensity>(9)})
        vibration->Vibrate(i);
    vibration->VibrateShort();
    vibration->VibrateMedium();
    vibration->VibrateLong();
    vibration->Vibrate();
    // The loop yields 50, 75, 120 and the three named methods repeat them; the call without an
    // argument adds nothing.
    EXPECT_EQ(jam::Device::Vibrations(), (std::vector<int>{50, 75, 120, 50, 75, 120}));
    jam::Prefs::SetInt("Vibrate", 0);
    // A length passed directly is held back by the preference too, so the count stays at 6.
    vibration->Vibrate(200L);
    EXPECT_EQ(jam::Device::Vibrations().size(), 6u);
}

TEST_F(AudioVibrationTest, TheFirstVibrationManagerWinsUntilItIsDestroyed) {
    auto* second = Object::Create("Second")->AddComponent<VibrationManager>();
    EXPECT_EQ(VibrationManager::Instance.get(), vibration);
    Object::Destroy(&vibration->object());
    Step();
    // The second manager is still alive but is not promoted: the place stays empty until a new
    // manager is created.
    EXPECT_FALSE(VibrationManager::Instance);
    auto* third = Object::Create("Third")->AddComponent<VibrationManager>();
    EXPECT_EQ(VibrationManager::Instance.get(), third);
    (void)second;
}

}  // namespace
