#pragma once
#include "game/flow/ILevelCoinCounter.h"
#include "meta/economy/CoinReward.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace jam::game::goods {

// The coins earned in this level, paid out by the completion screen. Each full vehicle pays its
// seats times the running combo.
class CoinsManager : public jam::game::flow::ILevelCoinCounter {
public:
    // The first one created wins.
    static inline jam::Ref<CoinsManager> Instance;

    float coins = 0;
    jam::Ref<jam::Text> coinsDisplay;
    // The payout animation used as the in-level counter: placed over the vehicle that paid, it
    // counts from the old to the new level coins. It never saves the balance.
    jam::Ref<jam::meta::CoinReward> coinReward;

    void Awake() override;
    void Init();
    void IncrementCoins(jam::Object* container, float value);
    float GetCoinsMultiplicationFactor() const;
    float GetCoins() const { return coins; }
    float GetLevelCoins() const override { return coins; }
    void RefreshDisplay();

private:
    void PlaceOver(jam::Object* container);
};

}  // namespace jam::game::goods
