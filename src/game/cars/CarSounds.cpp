#include "game/cars/CarSounds.h"

#include "platform/audio/Synth.h"

namespace jam::game::cars::CarSounds {

using namespace jam::Synth;

jam::AudioClipPtr Drive() {
    // A small engine revving up, lighter than the boarding vehicle's.
    static jam::AudioClipPtr clip = MakeClip(
        "CarDrive",
        Normalize(Mix(Envelope(LowPass(Sweep(Wave::Saw, 90.f, 170.f, 0.7f, 0.6f), 900.f),
                               {0.02f, 0.1f, 0.7f, 0.25f}),
                      Envelope(LowPass(Noise(0.7f, 0.2f, 5), 1200.f), {0.02f, 0.1f, 0.6f, 0.25f})),
                  0.45f));
    return clip;
}

}  // namespace jam::game::cars::CarSounds
