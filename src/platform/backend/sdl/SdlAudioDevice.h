#pragma once
#include <cstdint>

#include "platform/audio/AudioDevice.h"

namespace jam {

// Speakers through SDL: 44.1 kHz float stereo; SDL's audio thread pulls each buffer from the
// mixer.
class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override { Close(); }
    const char* name() const override { return "SDL"; }
    bool Open(AudioMixer& mixer) override;
    void Close() override;
    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    AudioMixer* mixer_ = nullptr;
    uint32_t device_ = 0;
};

}  // namespace jam
