#pragma once
#include <functional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::shell {

// Gives the button, drop-down, slider or toggle on its object a click sound, played through a
// mixer group (under the effects level, so the effects switch mutes it).
class ButtonClickSound : public jam::Component {
public:
    jam::AudioClipPtr Clip;
    std::string Mixer = "Effects";
    jam::Ref<jam::AudioSource> Audio;

    void ProduceSound();
    void ProduceSound(int) { ProduceSound(); }
    void ProduceSound(float) { ProduceSound(); }

    void Start() override;
    // The click callback it registers; it checks that the component still exists.
    std::function<void()> Action;
};

// The same component under its second name.
class SelectableSoundHandler : public ButtonClickSound {};

}  // namespace jam::shell
