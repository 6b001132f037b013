#include "game/grid/GridSounds.h"

#include "platform/audio/Synth.h"

namespace jam::game::grid::GridSounds {

using namespace jam::Synth;

jam::AudioClipPtr Drive() {
    // A low engine that rises as it pulls away, under a little road noise.
    static jam::AudioClipPtr clip = MakeClip(
        "VehicleDrive",
        Normalize(Mix(Envelope(LowPass(Sweep(Wave::Saw, 55.f, 95.f, 1.3f, 0.6f), 400.f),
                               {0.08f, 0.2f, 0.8f, 0.3f}),
                      Envelope(LowPass(Noise(1.3f, 0.25f, 21), 700.f), {0.1f, 0.2f, 0.7f, 0.3f})),
                  0.7f));
    return clip;
}

jam::AudioClipPtr Door() {
    // A pneumatic hiss with a soft knock at its end.
    static jam::AudioClipPtr clip = MakeClip(
        "VehicleDoor",
        Normalize(
            Add(Envelope(LowPass(Noise(0.35f, 0.5f, 33), 3500.f), {0.01f, 0.1f, 0.5f, 0.15f}),
                Envelope(Sweep(Wave::Sine, 180.f, 90.f, 0.08f, 0.8f), {0.002f, 0.04f, 0.2f, 0.03f}),
                0.3f),
            0.6f));
    return clip;
}

}  // namespace jam::game::grid::GridSounds
