/*
 * Moves the mixer's voices by elapsed time in Pump, or mixes them into a buffer on request in
 * Render. Both do nothing until Open has supplied the mixer, and again after Close.
 */
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace jam {

bool NullAudioDevice::Open(AudioMixer& mixer) {
    mixer_ = &mixer;
    pendingFrames_ = 0;
    return true;
}

void NullAudioDevice::Pump(double seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (!mixer_ || !followEngineTime || !(seconds > 0)) return;
    // Whole frames only; the remainder carries over so long runs keep exact time.
    pendingFrames_ += seconds * AudioMixer::kOutputRate;
    // With 0.75 frames left over and 800.5 new ones, 801 are advanced and 0.25 is kept.
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_->Advance(static_cast<int>(whole));
}

std::vector<float> NullAudioDevice::Render(int frames, int channels) {
    if (!mixer_ || frames <= 0 || channels <= 0) return {};
    std::vector<float> out(static_cast<size_t>(frames) * channels);
    mixer_->Render(out.data(), frames, channels);
    return out;
}

}  // namespace jam
