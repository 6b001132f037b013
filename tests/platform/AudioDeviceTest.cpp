/*
 * Checks which output device the engine's audio ends up with and that a threaded device really
 * consumes the mix. Each test starts on a new engine, swaps the device through Audio::UseDevice
 * and reads the result back by name; SDL's driver is picked through an environment variable, set
 * before the device is made.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "harness/Harness.h"
#include "platform/audio/Audio.h"
#include "platform/backend/sdl/SdlAudioDevice.h"

namespace jam {
namespace {

using AudioDeviceTest = test::EngineTest;
using test::ScopedEnv;

TEST_F(AudioDeviceTest, TheNullDeviceIsTheDefault) {
    ASSERT_NE(Audio::Device(), nullptr);
    EXPECT_STREQ(Audio::Device()->name(), "null");
}

TEST_F(AudioDeviceTest, SdlDeviceThatCannotOpenFallsBackToTheNullDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Audio::UseDevice(std::make_unique<SdlAudioDevice>());
    ASSERT_NE(Audio::Device(), nullptr);
    EXPECT_STREQ(Audio::Device()->name(), "null");
    EXPECT_TRUE(log_.Contains("Audio: the SDL device did not open; using the null device"));
}

TEST_F(AudioDeviceTest, SdlDevicePullsTheMixFromItsOwnThread) {
    // SDL's dummy driver runs a real audio thread that discards what it is given.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Audio::UseDevice(std::make_unique<SdlAudioDevice>());
    ASSERT_STREQ(Audio::Device()->name(), "SDL");
    VoiceDesc d;
    // 2205 samples last 0.05 s at 44100 Hz, so the voice ends soon once the device pulls.
    d.clip = AudioClip::Create("blip", std::vector<float>(2205, 0.5f));
    VoiceId v = Audio::Mixer().Play(d);
    ASSERT_TRUE(Audio::Mixer().IsAlive(v));
    // Meanwhile the logic thread keeps changing voices, as a game does.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Nothing here advances the mixer, so the voice can end only through the device's thread. The
    // ten seconds just keep a stalled device from hanging the test.
    while (Audio::Mixer().IsAlive(v) && std::chrono::steady_clock::now() < until) {
        Audio::Mixer().SetPitch(v, 1.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Audio::Mixer().IsAlive(v));
    // Passing null selects the null device, not no device at all.
    Audio::UseDevice(nullptr);
    EXPECT_STREQ(Audio::Device()->name(), "null");
}

}  // namespace
}  // namespace jam
