#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace jam::game::goods {

// Vehicles filled in quick succession raise a combo that multiplies the coins they pay.
class ComboManager : public jam::Component {
public:
    static constexpr float kMaxPitch = 3.0f;
    // The first one created wins.
    static inline jam::Ref<ComboManager> Instance;

    int currentComboValue = 0;
    float currentComboBarValue = 0;
    float comboBarDecrementSpeed = 1.0f;
    bool isComboAvailable = false;
    // The bar: a filled image whose fill shows the time left.
    jam::Ref<jam::Image> comboBarDisplay;
    jam::Ref<jam::Text> comboValueDiplay;
    jam::Ref<jam::Object> comboDiplayParent;
    jam::Ref<jam::AudioSource> ComboIncrementSoundEffect;
    float SoundPitchIncrementSpeed = 0.1f;
    float MinSoundPitch = 1.0f;
    jam::Tween sliderSequence;
    jam::Sequence comboDiplayParentSequence;

    void Awake() override;
    void Init();
    void IncrementCombo();
    bool IsComboAvailable() const { return isComboAvailable; }
    int GetComboValue() const { return currentComboValue; }
    float GetPitchValue() const;

private:
    void ShowBar(float v);
    void FinishCombo();
};

}  // namespace jam::game::goods
