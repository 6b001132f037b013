#pragma once
#include "meta/economy/CoinReward.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace jam::game::flow {

// Fills the level-complete screen: the reward, the balance before it, the level line, and the
// coin payout that flies a pile of coins to the balance and counts it up. The saved level has
// already advanced when this screen shows, so the reward is credited as soon as the payout
// starts: quitting during the count never loses it, and leaving early never pays it twice.
class GameCompleteDisplay : public jam::Component {
public:
    jam::Ref<jam::Text> Reward;
    jam::Ref<jam::Text> TotalCoins;
    jam::Ref<jam::Text> LevelDisplay;
    int oldTotalCoins = 0;
    int newTotalCoins = 0;
    jam::Ref<jam::meta::CoinReward> coinRewardAnimation;

    // Fills the labels and the payout for this reward; does not change the balance.
    void Set(int reward);
    // Starts the payout set last and credits it, once; runs when the screen shows.
    void CountCoins();

    void OnEnable() override;

private:
    int reward_ = 0;
    bool pending_ = false;
};

}  // namespace jam::game::flow
