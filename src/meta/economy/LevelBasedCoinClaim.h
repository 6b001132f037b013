#pragma once
#include "meta/progress/PrefKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam {
class Text;
}

namespace jam::meta {

// A store cell that pays a one-off coin reward once the player has completed enough levels.
class LevelBasedCoinClaim : public jam::Component {
public:
    int saveID = 0;
    int Level = 0;
    int Reward = 0;
    // The product cell's parts: the amount label, the locked look, the claim control and the
    // claimed look.
    jam::Ref<jam::Text> Ammount;
    jam::Ref<jam::Object> NonConsumableLockedImage, NonConsumablePurchasedImage, Selected;

    static std::string ClaimedKey() { return keys::LevelBasedCoinClaim.name; }

    bool isUnlocked() const;
    bool isClaimed() const;
    void Claim();
    void Refresh();

    void Awake() override;
};

}  // namespace jam::meta
