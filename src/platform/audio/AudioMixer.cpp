/*
 * Mixes a fixed set of voices into one mono signal and keeps the group volumes that scale them.
 * Play fills a slot and returns an id, which the other voice calls look up again under the mutex.
 * Render, called by a real-time device from its own thread, or Advance moves the voices on and
 * marks finished ones as ended; ReapEnded later frees their clips on the logic thread. The mutex
 * guards voices and group gains, while device calls are made outside it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace jam {

namespace {

constexpr uint64_t kSlotBits = 8;
// A slot number has to fit in the low bits of an id, or it would run into the serial.
static_assert(AudioMixer::kMaxVoices <= (1 << kSlotBits));

// Serial 5 in slot 3 gives 5 * 256 + 3 = 1283; Find splits it back into 3 and 5.
VoiceId MakeId(uint64_t serial, int slot) {
    return (serial << kSlotBits) | static_cast<uint64_t>(slot);
}

// The lower limit keeps a voice moving forward, so a one-shot always reaches its end. NaN and
// infinities become normal pitch.
float SafePitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 3.f) : 1.f;
}
float SafeVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}

}  // namespace

AudioMixer::AudioMixer() {
    // Master has to be group 0: the two groups below name it as parent by that index, and
    // ResolveGroup falls back to it.
    groups_.push_back({"Master", -1});
    groups_.push_back({"Music", 0});
    groups_.push_back({"Effects", 0});
    UseDevice(nullptr);
}

AudioMixer::~AudioMixer() {
    Shutdown();
}

void AudioMixer::Shutdown() {
    // Outside the lock: closing a real device waits for its callback, which takes the lock.
    if (device_) device_->Close();
    device_.reset();
}

float AudioMixer::DbToGain(float dB) {
    // Silence is exactly 0 rather than a tiny gain. Above it, every 20 dB is a factor of ten, so
    // -20 dB gives 0.1.
    if (!(dB > kSilenceDb)) return 0.f;  // NaN lands here too
    return std::pow(10.f, std::min(dB, kMaxDb) / 20.f);
}

int AudioMixer::FindGroup(const std::string& name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AudioMixer::ResolveGroup(const std::string& name) const {
    int g = FindGroup(name);
    if (g >= 0) return g;
    Log::Warning("AudioMixer: no group '" + name + "'; playing through Master");
    return 0;
}

// Call with the mutex held, after any change to a gain, a mute or the group list, since Render
// reads only the effective value.
void AudioMixer::UpdateGains() {
    // A parent is always added before its children, so one pass in order is enough.
    for (Group& g : groups_) {
        float own = g.muted ? 0.f : g.gain;
        // A gain of 0.8 under a parent at 0.5 gives 0.4, and a muted parent silences everything
        // below it. The mute leaves gain itself alone, so unmuting brings the old level back.
        g.effective = g.parent < 0 ? own : own * groups_[g.parent].effective;
    }
}

bool AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    if (name.empty() || FindGroup(name) >= 0) {
        Log::Warning("AudioMixer: group '" + name + "' already exists or has no name");
        return false;
    }
    int p = FindGroup(parent);
    if (p < 0) {
        Log::Warning("AudioMixer: no parent group '" + parent + "' for '" + name + "'");
        return false;
    }
    // Adding a group can move the whole array while the audio thread is reading it. The lookups
    // above run without the lock, so group changes have to come from one thread.
    std::lock_guard lock(mutex_);
    groups_.push_back({name, p});
    UpdateGains();
    return true;
}

void AudioMixer::SetGroupMute(const std::string& group, bool muted) {
    int g = FindGroup(group);
    if (g < 0) {
        Log::Warning("AudioMixer: no group '" + group + "' to mute");
        return;
    }
    std::lock_guard lock(mutex_);
    groups_[g].muted = muted;
    UpdateGains();
}

bool AudioMixer::IsGroupMuted(const std::string& group) const {
    int g = FindGroup(group);
    return g >= 0 && groups_[g].muted;
}

float AudioMixer::GroupGain(const std::string& group) const {
    int g = FindGroup(group);
    return g >= 0 ? groups_[g].effective : 0.f;
}

bool AudioMixer::ExposeParameter(const std::string& name, const std::string& group) {
    int g = FindGroup(group);
    if (name.empty() || g < 0) {
        Log::Warning("AudioMixer: cannot expose '" + name + "' over group '" + group + "'");
        return false;
    }
    // Exposing a name again points it at the new group and resets it to 0 dB, which is the gain of
    // 1 set below.
    params_[name] = Param{g, 0.f};
    std::lock_guard lock(mutex_);
    groups_[g].gain = 1.f;
    UpdateGains();
    return true;
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        Log::Warning("AudioMixer: no exposed parameter '" + name + "'");
        return false;
    }
    if (std::isnan(dB)) {
        Log::Warning("AudioMixer: '" + name + "' set to NaN; ignored");
        return false;
    }
    // The clamped value is stored, so GetFloat may return something other than what was asked for.
    // The lowest value still maps to a gain of 0. If two parameters control one group, the last
    // one set decides.
    it->second.dB = std::clamp(dB, kSilenceDb, kMaxDb);
    std::lock_guard lock(mutex_);
    groups_[it->second.group].gain = DbToGain(it->second.dB);
    UpdateGains();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float* dB) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    if (dB) *dB = it->second.dB;
    return true;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    Voice& v = voices_[id & ((1u << kSlotBits) - 1)];
    // The serial must match too: once a slot is reused, an old id finds nothing instead of
    // controlling the new sound. A voice that has ended but is not yet reaped is still found, so
    // callers check ended where it matters.
    return v.active && v.serial == (id >> kSlotBits) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

// Needs the mutex held. Serials grow with each voice, so the lowest one is the oldest; -1 means
// that every slot holds a running loop.
int AudioMixer::PickSlot() const {
    int oldest = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[i];
        if (!v.active || v.ended) return i;
        // Full: the oldest one-shot gives way; a loop is never cut for a new sound.
        if (!v.loop && (oldest < 0 || v.serial < voices_[oldest].serial)) oldest = i;
    }
    return oldest;
}

VoiceId AudioMixer::Play(const VoiceDesc& desc) {
    if (!desc.clip || desc.clip->sampleCount() == 0) {
        Log::Warning(desc.clip
                         ? "AudioMixer: clip '" + desc.clip->name() + "' is empty; nothing played"
                         : std::string("AudioMixer: no clip to play"));
        return 0;
    }
    int group = ResolveGroup(desc.group);
    AudioClipPtr released;  // freed after the lock
    VoiceId id = 0;
    {
        std::lock_guard lock(mutex_);
        int slot = PickSlot();
        if (slot < 0) {
            // Logged below, outside the lock.
        } else {
            Voice& v = voices_[slot];
            // Takes the old clip out before the slot is overwritten; otherwise its last reference
            // could be dropped, and its samples freed, while the audio thread waits for the lock.
            released = std::move(v.clip);
            v = Voice{};
            v.clip = desc.clip;
            // A pending clip's samples are picked up by the first mix that finds them ready.
            v.data = desc.clip->ready() ? desc.clip->samples().data() : nullptr;
            v.length = desc.clip->sampleCount();
            float start = std::isfinite(desc.startSeconds) ? std::max(0.f, desc.startSeconds) : 0.f;
            // Positions count clip samples, so 0.5 s is 22050. A start past the end is held at the
            // last sample, which keeps the first read inside the clip.
            v.pos = std::min<double>(start * AudioClip::kFrequency, v.length - 1);
            // Clip samples to advance per output frame: pitch 2 doubles it, and the ratio of rates
            // makes up for an output rate other than the clip's.
            v.step =
                static_cast<double>(SafePitch(desc.pitch)) * AudioClip::kFrequency / kOutputRate;
            v.volume = SafeVolume(desc.volume);
            v.muted = desc.muted;
            v.loop = desc.loop;
            v.paused = desc.paused;
            v.active = true;
            v.group = group;
            v.serial = nextSerial_++;
            id = MakeId(v.serial, slot);
        }
    }
    if (id == 0) {
        Log::Warning("AudioMixer: every voice is a playing loop; '" + desc.clip->name() +
                     "' dropped");
        return 0;
    }
    if (device_) {
        Engine* e = Engine::CurrentOrNull();
        // The device gets the values really used: clamped volume and pitch, and Master when the
        // requested group was unknown.
        device_->OnPlay({desc.clip->name(), groups_[group].name, SafeVolume(desc.volume),
                         SafePitch(desc.pitch), desc.loop, desc.muted, e ? e->time() : 0.0});
    }
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    // Declared before the lock so that it is destroyed after it, and the clip is freed with the
    // mutex released.
    AudioClipPtr released;
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        released = std::move(v->clip);
        v->active = false;
        v->data = nullptr;
    }
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetVolume(VoiceId id, float volume, bool muted) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->volume = SafeVolume(volume);
        v->muted = muted;
    }
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    // Only the step changes, so the sound carries on from where it is.
    if (Voice* v = Find(id))
        v->step = static_cast<double>(SafePitch(pitch)) * AudioClip::kFrequency / kOutputRate;
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void AudioMixer::SetGroup(VoiceId id, const std::string& group) {
    int g = ResolveGroup(group);
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->group = g;
}

void AudioMixer::Seek(VoiceId id, float seconds) {
    std::lock_guard lock(mutex_);
    // An ended voice cannot be brought back by seeking; it has to be played again.
    if (Voice* v = Find(id); v && !v->ended) {
        double pos = std::isfinite(seconds) ? std::max(0.f, seconds) * AudioClip::kFrequency : 0.0;
        v->pos = std::min<double>(pos, v->length - 1);
    }
}

bool AudioMixer::IsAlive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended;
}

// A paused voice is alive but not sounding. A muted one counts as sounding, because its position
// still moves.
bool AudioMixer::IsSounding(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended && !v->paused;
}

float AudioMixer::Time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended ? static_cast<float>(v->pos / AudioClip::kFrequency) : 0.f;
}

int AudioMixer::activeVoiceCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_) n += v.active && !v.ended;
    return n;
}

void AudioMixer::Render(float* out, int frames, int channels) {
    if (!out || frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.f);
    std::lock_guard lock(mutex_);
    // The mono mix is summed into the first channel of each frame, then spread.
    for (Voice& v : voices_) {
        if (!v.active || v.ended || v.paused) continue;
        if (!v.data) {
            // Still being made: the voice waits at its start, so it is heard whole once ready.
            if (!v.clip || !v.clip->ready()) continue;
            v.data = v.clip->samples().data();
        }
        // Muted voices go through the loop with gain 0 instead of being skipped, so they keep time
        // and come back at the right place.
        const float gain = v.muted ? 0.f : v.volume * groups_[v.group].effective;
        const double len = v.length;
        for (int f = 0; f < frames; ++f) {
            // Tested before the samples are read, since the last step may have passed the end. The
            // remainder is kept: position 44100.5 in a 44100-sample loop resumes at 0.5, without a
            // jump in timing.
            if (v.pos >= len) {
                if (!v.loop) break;
                v.pos = std::fmod(v.pos, len);
            }
            const int i = static_cast<int>(v.pos);
            const float frac = static_cast<float>(v.pos - i);
            const float a = v.data[i];
            // The neighbour used to blend between samples. At the last sample a loop blends into
            // its first one, and a one-shot holds its value. At position 10.25 with a = 0.2 and b
            // = 0.6 the result is 0.3.
            const float b = i + 1 < v.length ? v.data[i + 1] : (v.loop ? v.data[0] : a);
            out[static_cast<size_t>(f) * channels] += (a + (b - a) * frac) * gain;
            v.pos += v.step;
        }
        // Only a mark: the clip stays in the slot, so nothing is freed on the audio thread.
        if (!v.loop && v.pos >= len) v.ended = true;
    }
    for (int f = 0; f < frames; ++f) {
        float* frame = out + static_cast<size_t>(f) * channels;
        // Clamped after all voices are added, since loud voices can sum past full scale: 0.7 + 0.7
        // is cut to 1.
        frame[0] = std::clamp(frame[0], -1.f, 1.f);
        for (int c = 1; c < channels; ++c) frame[c] = frame[0];
    }
}

// Moves positions by a whole block without producing sound, for output that has no clock of its
// own.
void AudioMixer::Advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.active || v.ended || v.paused) continue;
        v.pos += v.step * frames;
        if (v.pos < v.length) continue;
        if (v.loop)
            v.pos = std::fmod(v.pos, static_cast<double>(v.length));
        else
            v.ended = true;
    }
}

void AudioMixer::ReapEnded() {
    std::array<AudioClipPtr, kMaxVoices> released;  // freed after the lock
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        if (v.active && v.ended) {
            released[i] = std::move(v.clip);
            v.active = false;
            v.data = nullptr;
        }
    }
}

void AudioMixer::UseDevice(std::unique_ptr<AudioDevice> device) {
    // The old device is closed before the new one opens, so two devices never pull from the mixer
    // together. This runs without the mutex, for the reason given in Shutdown.
    if (device_) device_->Close();
    device_.reset();
    if (!device) device = std::make_unique<NullAudioDevice>();
    if (!device->Open(*this)) {
        Log::Warning(std::string("Audio: the ") + device->name() +
                     " device did not open; using the null device");
        device = std::make_unique<NullAudioDevice>();
        device->Open(*this);
    }
    // Installed only once it is open, so device_ stays null while Open runs.
    device_ = std::move(device);
}

void AudioMixer::RunPhase(Phase p) {
    if (p != Phase::Input) return;
    // Real time: a paused game (time scale 0) still hears its music and clicks.
    if (Engine* e = Engine::CurrentOrNull(); e && device_) device_->Pump(e->unscaledDeltaTime());
    // After Pump, so voices that ended during this frame's pump are freed in the same call.
    ReapEnded();
}

}  // namespace jam
