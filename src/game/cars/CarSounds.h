#pragma once
#include "platform/audio/AudioClip.h"

// The spline cars' engine sound, synthesised once: a short rev as a car pulls away.
namespace jam::game::cars::CarSounds {

jam::AudioClipPtr Drive();

}  // namespace jam::game::cars::CarSounds
