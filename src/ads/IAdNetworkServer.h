#pragma once
#include <functional>

#include "ads/AdvertisementType.h"

namespace jam::ads {

enum class AdFormat { Interstitial, Banner };

// What stands behind the policy's per-network operations: asks one network for an ad and says
// whether it served. The mediation manager provides the real one; tests and adsim provide
// their own.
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
