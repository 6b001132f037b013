#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/TestNetwork.h"

namespace jam::sdk {

// The SDKs of the running game. Each is created on first use with its desktop form (the
// test network, the outbox analytics); tests install scripted fakes before anything asks.
class SdkRegistry : public EngineService {
public:
    static constexpr const char* kTestNetworkSettingsAsset = "TestNetworkSettings";

    MediationSdk& mediation();
    EventAnalyticsSdk& eventAnalytics();
    GameAnalyticsSdk& gameAnalytics();
    AttributionSdk& attribution();

    void SetMediation(std::shared_ptr<MediationSdk> sdk) { mediation_ = std::move(sdk); }
    void SetEventAnalytics(std::shared_ptr<EventAnalyticsSdk> sdk) { event_ = std::move(sdk); }
    void SetGameAnalytics(std::shared_ptr<GameAnalyticsSdk> sdk) { game_ = std::move(sdk); }
    void SetAttribution(std::shared_ptr<AttributionSdk> sdk) { attribution_ = std::move(sdk); }

    // The test network, when it is the mediation SDK in use (creating it if none is set yet).
    TestNetwork* testNetwork();

    void Shutdown() override;

private:
    std::shared_ptr<MediationSdk> mediation_;
    std::shared_ptr<EventAnalyticsSdk> event_;
    std::shared_ptr<GameAnalyticsSdk> game_;
    std::shared_ptr<AttributionSdk> attribution_;
};

inline SdkRegistry& Sdks() {
    return Engine::Current().Service<SdkRegistry>();
}

// The window gained or lost focus (the desktop's foreground and background). Safe to call
// before any ad code runs.
void NotifyApplicationFocus(bool hasFocus);

}  // namespace jam::sdk
