/*
 * Plays clips through the mixer for one object, keeping the id of one main voice and a list of
 * one-shots. Settings are stored in the source first and then pushed to the live voices, so a
 * later Play starts with them too. Play, PlayDetached and PlayOneShot fetch the mixer through
 * GetAudioMixer; the other methods use ExistingMixer and touch no voice when there is none.
 * Disabling or destroying the source stops its voices, except detached ones, whose ids it does not
 * hold.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam {

namespace {

float Clamped(const Object& o, const char* what, float value, float lo, float hi, float fallback) {
    // NaN needs its own test because std::clamp would hand it back unchanged; infinities are
    // clamped to a bound like other values.
    if (std::isnan(value)) {
        Log::Warning("AudioSource on '" + o.name + "': " + what + " is NaN; using " +
                     std::to_string(fallback));
        return fallback;
    }
    float c = std::clamp(value, lo, hi);
    if (c != value)
        Log::Warning("AudioSource on '" + o.name + "': " + what + " " + std::to_string(value) +
                     " is out of range; using " + std::to_string(c));
    return c;
}

// Stopping must not bring a mixer back to life while the engine shuts down.
AudioMixer* ExistingMixer() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindService<AudioMixer>() : nullptr;
}

}  // namespace

template <class Fn>
void AudioSource::ForEachVoice(Fn&& fn) {
    // The main voice counts at scale 1, a one-shot at the scale it was started with: at volume 0.5
    // a one-shot of scale 0.4 is set to 0.2.
    if (voice_) fn(voice_, 1.f);
    for (const OneShot& s : oneShots_) fn(s.id, s.scale);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Giving the same clip again leaves its voice playing; another clip stops the voice and does
    // not start a new one.
    if (clip == clip_) return;
    if (voice_)
        if (AudioMixer* m = ExistingMixer()) m->Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped(object(), "volume", volume, 0.f, 1.f, 1.f);
    if (AudioMixer* m = ExistingMixer())
        ForEachVoice([&](VoiceId id, float scale) { m->SetVolume(id, volume_ * scale, mute_); });
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamped(object(), "pitch", pitch, 0.1f, 3.f, 1.f);
    if (AudioMixer* m = ExistingMixer())
        ForEachVoice([&](VoiceId id, float) { m->SetPitch(id, pitch_); });
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    // One-shots never loop; only the Play voice follows the flag.
    if (AudioMixer* m = ExistingMixer(); m && voice_) m->SetLoop(voice_, loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioMixer* m = ExistingMixer())
        ForEachVoice([&](VoiceId id, float scale) { m->SetVolume(id, volume_ * scale, mute_); });
}

void AudioSource::SetOutputGroup(const std::string& group) {
    outputGroup_ = group;
    if (AudioMixer* m = ExistingMixer())
        ForEachVoice([&](VoiceId id, float) { m->SetGroup(id, group); });
}

VoiceDesc AudioSource::Voice() const {
    VoiceDesc d;
    d.clip = clip_;
    d.group = outputGroup_;
    d.volume = volume_;
    d.pitch = pitch_;
    d.muted = mute_;
    return d;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on '") + object().name + "': " + what +
                 " ignored while the source is disabled");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioMixer& m = GetAudioMixer();
    if (voice_) m.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    if (!clip_) {
        Log::Warning("AudioSource on '" + object().name + "': no clip to play");
        return;
    }
    VoiceDesc d = Voice();
    d.loop = loop_;
    d.startSeconds = startTime_;
    // The start position serves one Play; the next begins at 0 unless SetTime stores another.
    startTime_ = 0.f;
    voice_ = m.Play(d);
    // Play wakes a paused source as a whole, its one-shots too.
    for (const OneShot& s : oneShots_) m.SetPaused(s.id, false);
}

// The voice's id is dropped, so Stop, Pause and later volume changes do not reach it. Voice()
// leaves loop false, so it ends on its own, and it plays even while the source is disabled.
void AudioSource::PlayDetached() const {
    if (!clip_) {
        Log::Warning("AudioSource on '" + object().name + "': no clip to play");
        return;
    }
    GetAudioMixer().Play(Voice());
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Log::Warning("AudioSource on '" + object().name + "': PlayOneShot without a clip");
        return;
    }
    AudioMixer& m = GetAudioMixer();
    // Ended one-shots are dropped here so the list does not grow with each sound played.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !m.IsAlive(s.id); });
    const float scale = Clamped(object(), "one-shot volume scale", volumeScale, 0.f, 1.f, 1.f);
    VoiceDesc d;
    d.clip = clip;
    d.group = outputGroup_;
    d.volume = volume_ * scale;
    d.pitch = pitch_;
    d.muted = mute_;
    // A one-shot started while paused waits for UnPause or Play.
    d.paused = paused_;
    if (VoiceId id = m.Play(d)) oneShots_.push_back({id, scale});
}

// Leaves startTime_ alone, unlike Stop, so a position set before a disable still serves the next
// Play.
void AudioSource::StopVoices() {
    if (AudioMixer* m = ExistingMixer()) ForEachVoice([&](VoiceId id, float) { m->Stop(id); });
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Stop() {
    StopVoices();
    startTime_ = 0.f;
}

void AudioSource::Pause() {
    paused_ = true;
    if (AudioMixer* m = ExistingMixer())
        ForEachVoice([&](VoiceId id, float) { m->SetPaused(id, true); });
}

void AudioSource::UnPause() {
    paused_ = false;
    if (AudioMixer* m = ExistingMixer())
        ForEachVoice([&](VoiceId id, float) { m->SetPaused(id, false); });
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = ExistingMixer();
    if (!m) return false;
    if (voice_ && m->IsSounding(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return m->IsSounding(s.id); });
}

float AudioSource::time() const {
    AudioMixer* m = ExistingMixer();
    // Once the voice has ended the answer is the position the next Play will use, not the end of
    // the clip.
    if (m && voice_ && m->IsAlive(voice_)) return m->Time(voice_);
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    AudioMixer* m = ExistingMixer();
    if (m && voice_ && m->IsAlive(voice_))
        m->Seek(voice_, seconds);
    else
        startTime_ = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    StopVoices();
}

void AudioSource::OnDestroy() {
    StopVoices();
}

}  // namespace jam
