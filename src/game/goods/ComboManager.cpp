/*
 * Runs a combo as a race against a draining bar. IncrementCombo raises the count, refills the bar
 * and starts a tween that empties it; ShowBar receives the tween's values and ends the combo at
 * zero. The count also sets the displayed number and the pitch of the sound.
 */
#include "game/goods/ComboManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace jam::game::goods {

void ComboManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    Init();
}

void ComboManager::Init() {
    currentComboValue = 0;
    currentComboBarValue = 0;
    isComboAvailable = false;
    if (auto* p = comboDiplayParent.get()) p->SetActive(false);
}

float ComboManager::GetPitchValue() const {
    // With the default fields a combo of 5 gives 1.5, and the cap of 3 is reached at 20.
    return std::min(
        MinSoundPitch + SoundPitchIncrementSpeed * static_cast<float>(currentComboValue),
        kMaxPitch);
}

void ComboManager::ShowBar(float v) {
    currentComboBarValue = v;
    if (auto* bar = comboBarDisplay.get()) bar->fillAmount = v;
    if (v == 0.f) FinishCombo();
}

void ComboManager::FinishCombo() {
    currentComboValue = 0;
    currentComboBarValue = 1;
    isComboAvailable = false;
    if (auto* p = comboDiplayParent.get()) p->SetActive(false);
}

void ComboManager::IncrementCombo() {
    ++currentComboValue;
    if (auto* t = comboValueDiplay.get()) t->text = std::to_string(currentComboValue);
    currentComboBarValue = 1;
    isComboAvailable = true;
    if (auto* p = comboDiplayParent.get()) p->SetActive(true);

    // The previous drain has to stop first, or it would reach zero early and end the combo that
    // was just extended.
    sliderSequence.Kill(false);
    // A speed of zero or less counts as 1, which avoids dividing by zero. The drain time is 4 /
    // speed: 4 at speed 1, 2 at speed 2.
    float speed = comboBarDecrementSpeed > 0 ? comboBarDecrementSpeed : 1.f;
    jam::Ref<ComboManager> self(this);
    sliderSequence = jam::Tweens::Float(1.f, 0.f, (1.f / speed) * 4.f, [self](float v) {
                         if (auto* c = self.get()) c->ShowBar(v);
                     }).SetTarget(this);

    comboDiplayParentSequence.Kill(false);
    if (auto* p = comboDiplayParent.get()) {
        // A killed pulse may have stopped halfway, so the new one starts from normal size.
        p->transform.localScale = {1, 1, 1};
        comboDiplayParentSequence = jam::Tweens::Sequence();
        comboDiplayParentSequence.Append(jam::Tweens::Scale(p, 1.5f, 0.2f))
            .Append(jam::Tweens::Scale(p, 1.f, 0.2f));
        comboDiplayParentSequence.SetTarget(this);
    }

    if (auto* s = ComboIncrementSoundEffect.get()) {
        s->SetPitch(GetPitchValue());
        s->Play();
    }
}

}  // namespace jam::game::goods
