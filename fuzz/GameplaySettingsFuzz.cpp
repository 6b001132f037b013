#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "game/flow/QELTGameplaySettings.h"
#include "platform/core/Log.h"

using jam::game::flow::QELTGameplaySettings;

// The gameplay settings asset is a file the application ships and a modder may change: any
// bytes must give settings without a crash, with ids in place and nothing priced below zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (jam::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    auto doc = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                     nullptr, false);
    if (doc.is_discarded()) return 0;
    QELTGameplaySettings s = QELTGameplaySettings::FromJson(doc);
    for (size_t i = 0; i < s.Products.size(); ++i) {
        const auto& p = s.Products[i];
        if (p.ProductId != static_cast<int>(i) || p.PriceInCoins < 0 || p.PriceInDiamonds < 0 ||
            p.AmmountToAddWhenPurchased < 0)
            __builtin_trap();
    }
    for (const auto& d : s.DailyRewardDays)
        if (d.CoinsToGive < 0 || d.DiamondsToGive < 0 || d.ProductIdToGive < 0) __builtin_trap();
    if (!(s.HoursToCheckBeforeNextReward >= 0)) __builtin_trap();
    return 0;
}
