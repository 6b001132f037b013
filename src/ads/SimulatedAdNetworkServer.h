#pragma once
#include <cstdint>
#include <map>

#include "ads/IAdNetworkServer.h"
#include "platform/core/Random.h"

namespace jam::ads {

// Networks that fail a given share of requests, at random from their own seed, and serve the
// rest at once. Used by adsim so a document's fall-back order can be tried before shipping.
class SimulatedAdNetworkServer : public IAdNetworkServer {
public:
    struct Counts {
        int asked = 0;
        int served = 0;
    };

    explicit SimulatedAdNetworkServer(uint64_t seed, double defaultFailureRate = 0)
        : rng_(seed), defaultFailureRate_(defaultFailureRate) {}

    void SetFailureRate(AdvertisementType network, double rate) { rates_[network] = rate; }
    void Request(AdvertisementType network, AdFormat format, Done done) override;
    const std::map<AdvertisementType, Counts>& counts() const { return counts_; }

private:
    Rng rng_;
    double defaultFailureRate_;
    std::map<AdvertisementType, double> rates_;
    std::map<AdvertisementType, Counts> counts_;
};

}  // namespace jam::ads
