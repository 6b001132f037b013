#pragma once
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

namespace jam {

// The app's choice of output: the SDL device when windowed, the null device (the default) when
// headless. A device that fails to open logs and leaves the null device in its place.
namespace Audio {
inline AudioMixer& Mixer() {
    return GetAudioMixer();
}
inline void UseDevice(std::unique_ptr<AudioDevice> device) {
    GetAudioMixer().UseDevice(std::move(device));
}
inline AudioDevice* Device() {
    return GetAudioMixer().device();
}
}  // namespace Audio

}  // namespace jam
