#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::flow {

enum class VibrationIntensity { None = 0, Short = 1, Medium = 2, Long = 3 };

// Turns an intensity into a vibration length and vibrates the device when the player has
// vibration switched on.
class VibrationManager : public jam::Component {
public:
    // The first instance wins; a destroyed one counts as absent.
    static inline jam::Ref<VibrationManager> Instance;

    static constexpr long kShortMs = 50;
    static constexpr long kMediumMs = 75;
    static constexpr long kLongMs = 120;

    void Vibrate(VibrationIntensity intensity);
    void Vibrate(long milisecods);
    void Vibrate() {}
    void VibrateShort() { Vibrate(kShortMs); }
    void VibrateMedium() { Vibrate(kMediumMs); }
    void VibrateLong() { Vibrate(kLongMs); }

    void Awake() override;
};

}  // namespace jam::game::flow
