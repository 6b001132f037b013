#pragma once
#include <string>

namespace jam {

class AudioMixer;

// What the mixer tells a device about each voice it starts.
struct PlayRecord {
    std::string clip;
    std::string group;
    float volume = 1.f;  // the voice's own level, before mute and mixer groups
    float pitch = 1.f;
    bool loop = false;
    bool muted = false;
    double time = 0;  // engine time when the voice started
};

// Where the mixed sound goes. The mixer owns its device: Open when installed, Close before it is
// replaced or the engine ends. A device that plays in real time pulls AudioMixer::Render from its
// own thread; one without a clock (headless) advances the mixer from Pump.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // False when the device cannot play; the mixer then falls back to the null device.
    virtual bool Open(AudioMixer& mixer) = 0;
    virtual void Close() = 0;
    // Once a frame on the logic thread, with the real time that passed.
    virtual void Pump(double /*seconds*/) {}
    virtual void OnPlay(const PlayRecord& /*record*/) {}
};

}  // namespace jam
