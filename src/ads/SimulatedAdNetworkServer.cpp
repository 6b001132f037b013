/*
 * Settles each simulated ad request with one random draw against the network's failure rate, and
 * counts it before calling back.
 */
#include "ads/SimulatedAdNetworkServer.h"

namespace jam::ads {

void SimulatedAdNetworkServer::Request(AdvertisementType network, AdFormat, Done done) {
    auto it = rates_.find(network);
    double rate = it != rates_.end() ? it->second : defaultFailureRate_;
    // With a rate of 0.25, a draw of 1073741824 gives exactly 0.25 and is served; a smaller draw
    // fails.
    bool served = static_cast<double>(rng_.Next()) / 4294967296.0 >= rate;
    Counts& c = counts_[network];
    ++c.asked;
    if (served) ++c.served;
    done(served);
}

}  // namespace jam::ads
