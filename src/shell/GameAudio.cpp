/*
 * Lays out the mixer and starts the music on an object that survives scene changes. EnsureMusic
 * sets up the mixer before it routes the source to its group, and does nothing while a player is
 * registered as Instance.
 */
#include "shell/GameAudio.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "shell/GameSounds.h"

namespace jam::shell {

namespace GameAudio {

void SetUpMixer() {
    auto& mixer = jam::GetAudioMixer();
    if (!mixer.HasGroup(ClickGroup)) mixer.AddGroup(ClickGroup, EffectsGroup);
    float dB;
    // GetFloat serves only as a test for whether the parameter is exposed yet; the level it reads
    // is not used.
    if (!mixer.GetFloat(MusicVolumeParameter, &dB))
        mixer.ExposeParameter(MusicVolumeParameter, MusicGroup);
    if (!mixer.GetFloat(EffectsVolumeParameter, &dB))
        mixer.ExposeParameter(EffectsVolumeParameter, EffectsGroup);
}

void EnsureMusic() {
    if (BackgroundMusicPlayer::Instance) return;
    SetUpMixer();
    jam::Object* o = jam::Object::Create("BackgroundMusic");
    jam::Object::DontDestroyOnLoad(o);
    auto* source = o->AddComponent<jam::AudioSource>();
    source->SetClip(GameSounds::MusicLoop());
    source->SetLoop(true);
    source->SetVolume(0.6f);
    source->SetOutputGroup(MusicGroup);
    source->playOnAwake = true;
    o->AddComponent<BackgroundMusicPlayer>()->source = source;
}

}  // namespace GameAudio

void BackgroundMusicPlayer::Awake() {
    // A later player removes its whole object, source included.
    if (!jam::RegisterFirstInstance(Instance, this)) jam::Object::Destroy(&object());
}

}  // namespace jam::shell
