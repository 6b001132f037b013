#pragma once
#include "platform/audio/AudioClip.h"

// The boarding vehicle's sounds, synthesised once: the engine as it drives and the door.
namespace jam::game::grid::GridSounds {

jam::AudioClipPtr Drive();
jam::AudioClipPtr Door();

}  // namespace jam::game::grid::GridSounds
