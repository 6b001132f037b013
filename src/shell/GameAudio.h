#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::shell {

// The game's mixer layout and its background music. Music plays in the "Music" group, every
// effect and click under "Effects"; the settings switch the two exposed levels.
namespace GameAudio {
inline constexpr const char* MusicVolumeParameter = "MusicVolume";
inline constexpr const char* EffectsVolumeParameter = "EffectsVolume";
inline constexpr const char* MusicGroup = "Music";
inline constexpr const char* EffectsGroup = "Effects";
inline constexpr const char* ClickGroup = "UI";  // under "Effects", so the effects switch mutes it

// Adds the click group and exposes the two levels; safe to call more than once.
void SetUpMixer();
// Starts the music loop unless it is already playing; it lives for the whole run.
void EnsureMusic();
}  // namespace GameAudio

// Plays the music loop across every scene change.
class BackgroundMusicPlayer : public jam::Component {
public:
    static inline jam::Ref<BackgroundMusicPlayer> Instance;  // the first one wins
    jam::Ref<jam::AudioSource> source;
    void Awake() override;
};

}  // namespace jam::shell
