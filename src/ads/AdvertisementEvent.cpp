/*
 * Chooses an ad network for an event by weighted random draw, after an optional number of skipped
 * opportunities. ComputeRanges turns the weights into ranges and totals that Choose relies on, so
 * it must run again whenever Advertisements changes. Choose works through the skip count, rolls,
 * and rolls again when it lands on the icon ad. The skip counter is kept in Prefs, not in the
 * object.
 */
#include "ads/AdvertisementEvent.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PrefStore.h"

namespace jam::ads {

// The stored counter is found by this text, so a changed event name or suffix starts again from
// the default of 0.
std::string AdvertisementEvent::SkipCountKey() const {
    return std::string(AdvertisementEventTypeName(DefinedName)) + "SkipCount";
}

bool AdvertisementEvent::TestExistenceOfAdvertisement(AdvertisementType type) const {
    return std::any_of(Advertisements.begin(), Advertisements.end(),
                       [type](const AdvertisementInfo& a) { return a.Type == type; });
}

// Lays the weights end to end as half-open ranges: 60 and 40 become [0, 60) and [60, 100), with a
// maximum of 100. Sums are 64-bit so that leaving the 32-bit range is detected; the ends are then
// clamped and Choose refuses to draw.
void AdvertisementEvent::ComputeRanges() {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    weightsOverflow_ = false;
    int64_t sum = 0;
    for (auto& a : Advertisements) {
        int64_t next = sum + a.Percentage;
        if (next < kMin || next > kMax) weightsOverflow_ = true;
        a.RandomRangeStart = static_cast<int32_t>(std::clamp(sum, kMin, kMax));
        a.RandomRangeEnd = static_cast<int32_t>(std::clamp(next, kMin, kMax));
        sum = next;
    }
    MaximumPercentage = Advertisements.empty() ? 0 : Advertisements.back().RandomRangeEnd;

    // Count the rolls that reach a real network, segment by segment between range ends, so
    // the icon-ad re-roll knows whether it can ever end with a network.
    servableRolls_ = 0;
    if (weightsOverflow_ || MaximumPercentage <= 0) return;
    // Between two neighbouring cuts every roll meets the same entry, so testing the first is
    // enough. An icon ad of 30 followed by a network of 70 gives cuts 0, 30 and 100, and 70
    // servable rolls. Negative weights can make ranges overlap or leave the roll interval, hence
    // the filter, sort and unique.
    std::vector<int64_t> cuts = {0, MaximumPercentage};
    for (auto& a : Advertisements)
        for (int64_t c : {int64_t{a.RandomRangeStart}, int64_t{a.RandomRangeEnd}})
            if (c > 0 && c < MaximumPercentage) cuts.push_back(c);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const AdvertisementInfo* e = EntryForRoll(static_cast<int>(cuts[i]));
        if (e && e->Type != AdvertisementType::IconAd) servableRolls_ += cuts[i + 1] - cuts[i];
    }
}

// The first match wins, as in the loop in Choose; the two must agree or servableRolls_ would be
// wrong.
const AdvertisementInfo* AdvertisementEvent::EntryForRoll(int r) const {
    for (auto& a : Advertisements)
        if (a.RandomRangeStart <= r && r < a.RandomRangeEnd) return &a;
    return nullptr;
}

AdChoice AdvertisementEvent::Choose() {
    AdChoice choice;
    for (;;) {
        if (SkipCount != 0) {
            std::string key = SkipCountKey();
            int64_t c = Prefs::GetInt(key, 0);
            // With a SkipCount of 2, stored values 0 and 1 skip and become 1 and 2; the next call
            // finds 2, resets it and goes on to the roll. The 64-bit c keeps c + 1 from
            // overflowing.
            if (c + 1 <= SkipCount) {
                Prefs::SetInt(key, static_cast<int>(c + 1));
                choice.type = AdvertisementType::NONE;
                choice.skipped = true;
                return choice;
            }
            Prefs::SetInt(key, 0);
            Log::Info("Have To Skip Ad " + std::to_string(SkipCount) + " Times");
        }
        choice.skipped = false;
        if (weightsOverflow_ || MaximumPercentage <= 0) {
            Log::Warning("Ad event " + RawName + ": weights add up to " +
                         (weightsOverflow_ ? std::string("more than a 32-bit sum holds")
                                           : std::to_string(MaximumPercentage)) +
                         "; no network is chosen");
            choice.type = AdvertisementType::NONE;
            return choice;
        }
        // Drawn before the lone icon ad test, so the random sequence advances in that case too.
        int r = Random::Range(0, MaximumPercentage);
        choice.roll = r;
        if (Advertisements.size() == 1 && Advertisements[0].Type == AdvertisementType::IconAd) {
            Log::Info("Selection Screen None");
            choice.type = AdvertisementType::NONE;
            return choice;
        }
        bool again = false;
        for (auto& a : Advertisements) {
            Log::Info(std::string("Advertisement ") + AdvertisementTypeName(a.Type));
            if (!(a.RandomRangeStart <= r && r < a.RandomRangeEnd)) continue;
            if (a.Type != AdvertisementType::IconAd) {
                Log::Info("Random Number Was " + std::to_string(r) + " And Generating Ad " +
                          AdvertisementTypeName(a.Type));
                choice.type = a.Type;
                return choice;
            }
            Log::Info("Was Selection Icon Ad, Looping Again");
            again = true;
            break;
        }
        if (!again) {
            choice.type = AdvertisementType::NONE;
            return choice;
        }
        // Without a servable roll the loop could never reach a network, so it stops at once.
        // Otherwise kMaxIconRerolls limits the total number of rolls, the first included.
        if (servableRolls_ == 0 || choice.rerolls + 1 >= kMaxIconRerolls) {
            Log::Warning("Ad event " + RawName + ": " +
                         (servableRolls_ == 0
                              ? std::string("no network other than the icon ad has weight")
                              : "the roll kept landing on the icon ad") +
                         "; no network is chosen");
            choice.type = AdvertisementType::NONE;
            return choice;
        }
        ++choice.rerolls;
    }
}

}  // namespace jam::ads
