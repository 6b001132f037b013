#pragma once
#include "platform/core/Component.h"

namespace jam::ads {

// Starts the ad-mediation SDK once per process and logs each adapter's state when the SDK
// reports that it is done. The mediation manager does not wait for this before it loads ads.
class MediationNetworkManager : public Component {
public:
    void Start() override;
};

}  // namespace jam::ads
