/*
 * Plays a sound by looking up its name in the table, then restarts that entry's source with its
 * clip and passes its vibration to the VibrationManager. The lookup and the playing are separate
 * overloads, so a caller holding its own Sound can skip the table.
 */
#include "game/flow/AudioManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace jam::game::flow {

const char* SoundNameText(SoundName name) {
    static const char* const kNames[kSoundNameCount] = {
        "Win",
        "CheckPoint",
        "ObstacleCrash",
        "CarCrash",
        "Movement",
        "SeatPick",
        "SeatDrop",
        "GenericPick",
        "GenericDrop",
        "OnLastObjectSlotGroupExitStart",
        "OnWayToExitStarted",
        "OnFirstObjectSlotGroupOnWayToPickPointCompleted",
        "ObjectMoved",
        "ObjectPlacedOnSlot",
        "OnWayToPickPointCompleted",
        "ObjectPlacedOnWaitingSlot",
    };
    int i = static_cast<int>(name);
    // The names follow the enum's numeric order; a value outside 0 to 15 gives "Unknown".
    return i >= 0 && i < kSoundNameCount ? kNames[i] : "Unknown";
}

void AudioManager::Awake() {
    jam::RegisterReplacingInstance(Instance, this);
}

void AudioManager::PlaySound(SoundName soundName) {
    for (const Sound& s : musicSounds) {
        // The first matching entry wins; later duplicates are not reached.
        if (s.soundName == soundName) {
            PlaySound(s);
            return;
        }
    }
    jam::Log::Warning("Sound Not Found");
}

void AudioManager::PlaySound(const Sound& sound) {
    if (auto* source = sound.audioSource.get()) {
        source->Stop();
        source->SetClip(sound.clip);
        source->SetTime(0);
        source->Play();
    } else {
        jam::Log::Warning(std::string("AudioManager: no audio source for sound ") +
                          SoundNameText(sound.soundName));
    }
    // Runs even when the sound had no source, so the pulse does not depend on audio.
    if (auto* vib = VibrationManager::Instance.get())
        vib->Vibrate(sound.vibration);
    else if (sound.vibration != VibrationIntensity::None)
        jam::Log::Warning("AudioManager: no VibrationManager in the scene");
}

}  // namespace jam::game::flow
