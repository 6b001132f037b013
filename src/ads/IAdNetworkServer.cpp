/*
 * Names the ad formats and answers each request with a refusal.
 */
#include "ads/IAdNetworkServer.h"

#include <string>

#include "platform/core/Log.h"

namespace jam::ads {

const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Banner ? "banner" : "interstitial";
}

void UnwiredAdNetworkServer::Request(AdvertisementType network, AdFormat format, Done done) {
    Log::Info(std::string("No ") + AdvertisementTypeName(network) + " " + AdFormatName(format) +
              " network is wired; it cannot serve");
    // Runs before Request returns, so callers must be ready for their callback inside the call.
    done(false);
}

}  // namespace jam::ads
