#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// Fills the level-complete screen: the reward, the balance before it, the level line. When the
// screen shows, the reward is paid at once (so leaving early never loses it) and the balance
// label counts up from the old to the new balance.
class GameCompleteDisplay : public jam::Component {
public:
    jam::Ref<jam::Text> Reward;
    jam::Ref<jam::Text> TotalCoins;
    jam::Ref<jam::Text> LevelDisplay;
    int oldTotalCoins = 0;
    int newTotalCoins = 0;
    float countSeconds = 1.0f;  // length of the balance count-up, real time

    // Fills the labels for this reward; does not change the balance.
    void Set(int reward);
    // Pays the reward set last, once; runs when the screen shows.
    void CountCoins();
    bool rewardPaid() const { return paid_; }

    void OnEnable() override;
    void Update() override;

private:
    int reward_ = 0;
    bool pending_ = false;
    bool paid_ = false;
    float countElapsed_ = -1;
};
