/*
 * Builds sound clips whose samples are written at most once, either at creation or later from a
 * worker thread. Create runs through the same Fill as a pending clip, and samples() stays empty
 * until Fill has published the data.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace jam {

namespace {
void SilenceNonFinite(std::vector<float>& samples) {
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.f;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples) {
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), static_cast<int>(samples.size())));
    clip->Fill(std::move(samples));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, int sampleCount) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::max(0, sampleCount)));
}

void AudioClip::Fill(std::vector<float> samples) {
    if (filling_.exchange(true)) {
        Log::Warning("AudioClip '" + name_ + "': samples given twice; the first ones stay");
        return;
    }
    SilenceNonFinite(samples);
    samples.resize(static_cast<size_t>(length_), 0.f);
    samples_ = std::move(samples);
    // Set last, with release order paired with the acquire in ready(), so a thread that sees true
    // also sees the finished samples.
    ready_.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::samples() const {
    static const std::vector<float> kNone;
    return ready() ? samples_ : kNone;
}

}  // namespace jam
