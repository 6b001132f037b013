#pragma once
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace jam {

// Speakers through the browser's Web Audio: an AudioContext at the mixer's rate where the
// browser allows it (else the browser's own rate, linearly resampled here), and a script
// processor node that pulls each buffer from the mixer on the page's thread, as SDL's audio
// thread does on the desktop. A script processor rather than an audio worklet: a worklet needs
// a secure origin, which a phone on the local network does not have. Browsers start audio only
// after the player touches the page: the context resumes on the first touch, click or key.
class WebAudioDevice : public AudioDevice {
public:
    ~WebAudioDevice() override { Close(); }
    const char* name() const override { return "Web Audio"; }
    bool Open(AudioMixer& mixer) override;
    void Close() override;

    // The page is hidden (the sound stops where it is) or shown again.
    static void SetPageVisible(bool visible);

    // The next `frames` samples at `rate` Hz, mono; called from the page's audio callback.
    const float* Render(int frames, int rate);

    // Samples the page has played so far, and the loudest of the last buffer (0..1).
    static double framesPlayed();
    static float lastPeak();

private:
    // Fills out_ with `frames` samples at `rate` from the mixer.
    void Resample(int frames, int rate);

    AudioMixer* mixer_ = nullptr;
    std::vector<float> out_;
    std::vector<float> source_;  // mixer samples not yet consumed by the resampler
    double phase_ = 0;           // position of the next output sample within source_
};

}  // namespace jam
