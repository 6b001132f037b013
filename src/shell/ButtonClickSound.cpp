#include "shell/ButtonClickSound.h"

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace jam::shell {

void ButtonClickSound::Start() {
    jam::Ref<ButtonClickSound> self(this);
    Action = [self] {
        if (self) self->ProduceSound();
    };
    // Copied into each handler, which drops the control's new value, since the sound does not
    // depend on it.
    auto action = Action;
    if (auto* b = GetComponent<jam::Button>()) b->onClick.Add(action);
    if (auto* d = GetComponent<jam::Dropdown>()) d->onValueChanged.Add([action](int) { action(); });
    if (auto* s = GetComponent<jam::Slider>()) s->onValueChanged.Add([action](float) { action(); });
    if (auto* t = GetComponent<jam::Toggle>()) t->onValueChanged.Add([action](bool) { action(); });
    auto* source = object().AddComponent<jam::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(Clip);
    source->SetOutputGroup(Mixer);
    Audio = source;
}

void ButtonClickSound::ProduceSound() {
    // The click outlives the press: a button that closes its own dialogue switches its source
    // off within the same click.
    if (auto* a = Audio.get()) a->PlayDetached();
}

}  // namespace jam::shell
