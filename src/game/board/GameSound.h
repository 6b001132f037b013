#pragma once
#include "game/flow/AudioManager.h"

namespace jam::game::board {

// Plays a named effect when the scene has a sound table; a board without one stays silent.
inline void PlayGameSound(jam::game::flow::SoundName name) {
    if (auto* audio = jam::game::flow::AudioManager::Instance.get()) audio->PlaySound(name);
}

}  // namespace jam::game::board
