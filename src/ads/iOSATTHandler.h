#pragma once

namespace jam::ads {

// The tracking-permission prompt of another platform; Android asks nothing, so neither does
// this.
class iOSATTHandler {
public:
    static void RequestAuthorizationTracking() {}
};

}  // namespace jam::ads
