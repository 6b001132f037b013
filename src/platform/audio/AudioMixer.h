#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace jam {

// 0 = no voice. A stale id (its voice ended and the slot was reused) addresses nothing.
using VoiceId = uint64_t;

struct VoiceDesc {
    AudioClipPtr clip;
    std::string group = "Effects";
    float volume = 1.f;  // linear
    float pitch = 1.f;   // playback speed; 2 = twice as fast and an octave up
    bool loop = false;
    bool muted = false;  // a muted voice keeps its place in the clip
    bool paused = false;
    float startSeconds = 0.f;
};

// The engine's mixer: groups in a tree under "Master" ("Music" and "Effects" at first), decibel
// parameters exposed by name over a group's level, and the voices that play clips. Voices are
// changed on the logic thread and mixed on the audio thread; one mutex guards both, held for one
// buffer at most, and the mix never allocates.
class AudioMixer : public EngineService {
public:
    static constexpr int kMaxVoices = 64;
    static constexpr float kSilenceDb = -80.f;  // and below: no sound at all
    static constexpr float kMaxDb = 20.f;
    static constexpr int kOutputRate = AudioClip::kFrequency;

    AudioMixer();  // starts on the null device
    ~AudioMixer() override;

    static float DbToGain(float dB);

    bool AddGroup(const std::string& name, const std::string& parent = "Master");
    bool HasGroup(const std::string& name) const { return FindGroup(name) >= 0; }
    void SetGroupMute(const std::string& group, bool muted);
    bool IsGroupMuted(const std::string& group) const;
    // The linear level a voice in this group is multiplied by: its own level and mute and every
    // parent's.
    float GroupGain(const std::string& group) const;

    // An exposed parameter sets its group's level in decibels. Parameters start at 0 dB.
    bool ExposeParameter(const std::string& name, const std::string& group);
    bool SetFloat(const std::string& name, float dB);
    bool GetFloat(const std::string& name, float* dB) const;

    // Voices: logic thread only.
    VoiceId Play(const VoiceDesc& desc);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetVolume(VoiceId id, float volume, bool muted);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetGroup(VoiceId id, const std::string& group);
    void Seek(VoiceId id, float seconds);
    bool IsAlive(VoiceId id) const;     // started and neither ended nor stopped; paused counts
    bool IsSounding(VoiceId id) const;  // alive and not paused
    float Time(VoiceId id) const;       // seconds into its clip; 0 when not alive
    int activeVoiceCount() const;

    // Mixes the next frames into out (interleaved, every channel the same mono mix), clamped to
    // [-1, 1]. Called by a device's audio thread, or directly for offline rendering. A voice on
    // a pending clip stays at its start, silent, until the clip is ready.
    void Render(float* out, int frames, int channels);
    // Moves the voices on by that many frames without mixing (a device without a clock). Nothing
    // is heard here, so voices on pending clips move on like the others: the voices' times and
    // ends stay the same whatever a worker is doing, which keeps headless runs repeatable.
    void Advance(int frames);

    void UseDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return device_.get(); }

    void RunPhase(Phase p) override;
    int phaseOrder() const override { return PhaseOrder::kAudioPump; }
    void Shutdown() override;

private:
    struct Group {
        std::string name;
        int parent = -1;
        float gain = 1.f;
        bool muted = false;
        float effective = 1.f;
    };
    struct Param {
        int group;
        float dB = 0.f;
    };
    struct Voice {
        AudioClipPtr clip;  // set and released on the logic thread, under the lock
        const float* data = nullptr;
        int length = 0;
        double pos = 0;
        double step = 1;
        float volume = 1.f;
        bool muted = false;
        bool loop = false;
        bool paused = false;
        bool active = false;
        bool ended = false;
        int group = 0;
        uint64_t serial = 0;
    };

    int FindGroup(const std::string& name) const;
    int ResolveGroup(const std::string& name) const;  // unknown: Master, with a warning
    void UpdateGains();                               // under the lock
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int PickSlot() const;
    void ReapEnded();

    mutable std::mutex mutex_;
    std::vector<Group> groups_;
    std::map<std::string, Param> params_;
    std::array<Voice, kMaxVoices> voices_{};
    uint64_t nextSerial_ = 1;
    std::unique_ptr<AudioDevice> device_;
};

inline AudioMixer& GetAudioMixer() {
    return Engine::Current().Service<AudioMixer>();
}

}  // namespace jam
