#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace jam {

// A named sound: mono float samples at 44,100 Hz. Clips never change once made, so voices on
// the audio thread can read them while the logic thread shares them freely.
//
// A pending clip is one whose samples are still being made (on a worker, say): its name and
// length are known at once, so it can be shared, registered and played straight away, and its
// samples arrive once through Fill. A mixer holds a voice on a pending clip at its start until
// the samples are there, so the sound is heard whole, only later.
class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    // Non-finite samples become silence: one NaN would otherwise poison the whole mix.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples);
    // A clip of sampleCount samples that are made later; see Fill.
    static std::shared_ptr<AudioClip> CreatePending(std::string name, int sampleCount);

    // Gives a pending clip its samples, cut or padded with silence to the length it was made
    // with, from any thread; the first call counts and later ones are ignored.
    void Fill(std::vector<float> samples);
    // True once the samples are there (always for a clip made by Create).
    bool ready() const { return ready_.load(std::memory_order_acquire); }

    const std::string& name() const { return name_; }
    // Empty while the clip is pending.
    const std::vector<float>& samples() const;
    int sampleCount() const { return length_; }
    int frequency() const { return kFrequency; }
    float length() const { return static_cast<float>(length_) / kFrequency; }

private:
    AudioClip(std::string name, int length) : name_(std::move(name)), length_(length) {}
    std::string name_;
    int length_;
    std::vector<float> samples_;  // written once, before ready_ is set
    std::atomic<bool> ready_{false};
    std::atomic<bool> filling_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace jam
