#pragma once
#include <functional>

#include "ads/AdvertisementType.h"

namespace jam::ads {

enum class AdFormat { Interstitial, Banner };

// What stands behind the policy's per-network operations: asks one network for an ad and says
// whether it served. No ad network is wired behind them in the game, which runs with the
// unwired server below (the ads the player sees come from the mediation manager, which the
// level flow calls directly); tests and adsim install their own.
class IAdNetworkServer {
public:
    // Called exactly once, either inside Request or later on the game thread.
    using Done = std::function<void(bool served)>;

    virtual ~IAdNetworkServer() = default;
    virtual void Request(AdvertisementType network, AdFormat format, Done done) = 0;
};

// The server in use until a real one is installed: no network behind it, so every request
// fails at once and the policy walks its fall-back order.
class UnwiredAdNetworkServer : public IAdNetworkServer {
public:
    void Request(AdvertisementType network, AdFormat format, Done done) override;
};

const char* AdFormatName(AdFormat format);

}  // namespace jam::ads
