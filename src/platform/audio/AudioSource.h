#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace jam {

// Plays clips through a mixer group. Play sounds the source's own clip (one voice, restarted by
// each Play); PlayOneShot adds voices that overlap it and each other. Volume, pitch, mute and
// group changes reach every voice already sounding. Disabling or destroying the source silences
// all of its voices.
class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);  // stops the Play voice of the old clip

    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // 0.1..3; 2 plays twice as fast and an octave up
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);  // muted voices run on silently
    const std::string& outputGroup() const { return outputGroup_; }
    void SetOutputGroup(const std::string& group);

    // Plays the clip each time the source becomes enabled.
    bool playOnAwake = true;

    void Play();  // from the start, or from the time set while stopped
    void Stop();  // every voice, one-shots too
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);
    // The clip once, with the source's level, pitch, mute and group, as a voice of the mixer
    // alone: it plays whether or not the source is enabled and sounds to its end even when the
    // source goes (a button's click, when the button closes its own dialogue).
    void PlayDetached() const;

    // True while any of its voices sounds: false once a non-looping clip has ended, and while
    // paused.
    bool isPlaying() const;
    float time() const;  // seconds into the clip of the Play voice
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId id;
        float scale;
    };
    template <class Fn>
    void ForEachVoice(Fn&& fn);
    bool CanPlay(const char* what) const;
    VoiceDesc Voice() const;  // the clip with this source's level, pitch, mute and group
    void StopVoices();

    AudioClipPtr clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    std::string outputGroup_ = "Effects";
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    float startTime_ = 0.f;
};

}  // namespace jam
