#pragma once
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace jam {

// The device of headless runs and tests: nothing is heard, every started voice is recorded,
// and the voices move on with the engine's real frame time so sounds end when they would on a
// speaker. Render mixes on demand, the way a device callback would.
class NullAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "null"; }
    bool Open(AudioMixer& mixer) override;
    void Close() override { mixer_ = nullptr; }
    void Pump(double seconds) override;
    void OnPlay(const PlayRecord& record) override { plays_.push_back(record); }

    const std::vector<PlayRecord>& plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }

    // Interleaved frames of the mix from where the voices are now; they move on by that much.
    std::vector<float> Render(int frames, int channels = 2);

    // Off: voices move only when Render is called, for tests that look at exact samples.
    bool followEngineTime = true;

private:
    AudioMixer* mixer_ = nullptr;
    double pendingFrames_ = 0;
    std::vector<PlayRecord> plays_;
};

}  // namespace jam
