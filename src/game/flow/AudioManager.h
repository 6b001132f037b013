#pragma once
#include <vector>

#include "game/flow/VibrationManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::flow {

enum class SoundName {
    Win = 0,
    CheckPoint = 1,
    ObstacleCrash = 2,
    CarCrash = 3,
    Movement = 4,
    SeatPick = 5,
    SeatDrop = 6,
    GenericPick = 7,
    GenericDrop = 8,
    OnLastObjectSlotGroupExitStart = 9,
    OnWayToExitStarted = 10,
    OnFirstObjectSlotGroupOnWayToPickPointCompleted = 11,
    ObjectMoved = 12,
    ObjectPlacedOnSlot = 13,
    OnWayToPickPointCompleted = 14,
    ObjectPlacedOnWaitingSlot = 15,
};
inline constexpr int kSoundNameCount = 16;
const char* SoundNameText(SoundName name);

// One entry of the sound table: which source plays which clip, and the haptic pulse with it.
struct Sound {
    SoundName soundName = SoundName::Win;
    jam::Ref<jam::AudioSource> audioSource;
    jam::AudioClipPtr clip;
    VibrationIntensity vibration = VibrationIntensity::None;
};

// Plays the game's named sound effects from its table, each with the haptic pulse the table
// gives it.
class AudioManager : public jam::Component {
public:
    // Every new instance replaces the registered one.
    static inline jam::Ref<AudioManager> Instance;

    std::vector<Sound> musicSounds;

    void PlaySound(SoundName soundName);
    void PlaySound(const Sound& sound);

    void Awake() override;
};

}  // namespace jam::game::flow
