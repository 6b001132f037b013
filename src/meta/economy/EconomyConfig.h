#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "meta/economy/DailyReward.h"
#include "meta/economy/ProductInfo.h"
#include "meta/economy/Spinners.h"
#include "meta/economy/Vehicles.h"

namespace jam::meta {

// What the economy reads from the gameplay settings: the daily reward switches and days, and
// the product list (shared records: a store cell and a daily reward see the same counts). The
// game installs the gameplay settings as the source; without one the lists are empty and the
// switches keep their defaults.
class EconomyConfig {
public:
    bool DailyRewards = true;
    float HoursToCheckBeforeNextReward = 24;
    bool AlwaysShowDailyRewardOnStart = false;
    std::vector<DailyReward> DailyRewardDays;
    std::vector<ProductInfo> Products;
    // A card gift after every n-th completed level (0: none), drawn from the tier of the level
    // reached.
    int CardGiftEveryLevels = 0;
    std::vector<RandomCardTier> CardGiftTiers;
    // The vehicle store's vehicles; vehicle 0 is the one every player starts with.
    std::vector<VehicleInfo> Vehicles;

    // The product with this id, or null.
    ProductInfo* FindProduct(int productId);

    virtual ~EconomyConfig() = default;

    static EconomyConfig& Current();
    // The game's source (the gameplay settings, which can be reloaded); empty puts the
    // defaults back.
    static void UseSource(std::function<EconomyConfig&()> source);
    // A fixed configuration (tests and tools); null puts the defaults back.
    static void Use(std::shared_ptr<EconomyConfig> config);
};

}  // namespace jam::meta
