#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdvertisementEventType.h"
#include "ads/AdvertisementType.h"

namespace jam::ads {

// One network entry of an event: its weight and the half-open range of rolls that picks it.
struct AdvertisementInfo {
    AdvertisementType Type = AdvertisementType::NONE;
    std::string RawType;
    int32_t Percentage = 0;
    int32_t RandomRangeStart = 0;
    int32_t RandomRangeEnd = 0;
};

// What one opportunity of an event came to.
struct AdChoice {
    AdvertisementType type = AdvertisementType::NONE;
    bool skipped = false;  // used up by the skip count
    int roll = -1;         // the last roll, -1 when none was made
    int rerolls = 0;       // rolls that landed on the icon ad and were made again
};

// One ad event of the settings document: which networks may serve it, with what weights, and
// how many opportunities are skipped before one is served.
class AdvertisementEvent {
public:
    // A roll that keeps landing on the icon ad gives up after this many tries, so a document
    // whose other networks are almost weightless cannot stall the game.
    static constexpr int kMaxIconRerolls = 100;

    std::string RawName;
    AdvertisementEventType DefinedName = AdvertisementEventType::Default;
    std::vector<AdvertisementInfo> Advertisements;
    int32_t MaximumPercentage = 0;
    int32_t SkipCount = 0;

    // The choice for one opportunity; counts skips in the player's prefs.
    AdvertisementType GetRandomAdTypeShownThisTime() { return Choose().type; }
    AdChoice Choose();
    bool TestExistenceOfAdvertisement(AdvertisementType type) const;

    // Fills the entries' ranges and MaximumPercentage from the weights, in entry order.
    void ComputeRanges();
    // The entry whose range holds roll r (the first one, should ranges overlap), or null.
    const AdvertisementInfo* EntryForRoll(int r) const;

    // The prefs key of this event's skip counter, "GameCompleteSkipCount" for GameComplete.
    std::string SkipCountKey() const;

    bool weightsOverflow() const { return weightsOverflow_; }
    // How many rolls of [0, MaximumPercentage) land on a network other than the icon ad.
    int64_t servableRolls() const { return servableRolls_; }

private:
    bool weightsOverflow_ = false;
    int64_t servableRolls_ = 0;
};

}  // namespace jam::ads
