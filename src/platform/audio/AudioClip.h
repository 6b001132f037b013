#pragma once
#include <memory>
#include <string>
#include <vector>

namespace jam {

// A named sound: mono float samples at 44,100 Hz. Clips never change once made, so voices on
// the audio thread can read them while the logic thread shares them freely.
class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    // Non-finite samples become silence: one NaN would otherwise poison the whole mix.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    int frequency() const { return kFrequency; }
    float length() const { return static_cast<float>(samples_.size()) / kFrequency; }

private:
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}
    std::string name_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace jam
