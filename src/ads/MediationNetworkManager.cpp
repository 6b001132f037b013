/*
 * Initializes the ad-mediation SDK from a component's Start, guarded by a flag held in an engine
 * service rather than in the component, so another copy of the component finds the flag set and
 * skips the work.
 */
#include "ads/MediationNetworkManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/SdkRegistry.h"

namespace jam::ads {

namespace {
struct MediationStarted : EngineService {
    bool started = false;
};
}  // namespace

void MediationNetworkManager::Start() {
    auto& once = Engine::Current().Service<MediationStarted>();
    if (once.started) return;
    // Set before Initialize is called, so a Start that runs while initialization is still pending
    // also returns early.
    once.started = true;
    sdk::Sdks().mediation().Initialize([](const sdk::InitializationStatus& status) {
        for (const auto& [adapter, s] : status) {
            if (s.state == sdk::AdapterStatus::State::Ready) {
                Log::Info("Adapter: " + adapter + " is initialized.");
            } else {
                Log::Info("Adapter: " + adapter + " not ready.");
            }
        }
    });
}

}  // namespace jam::ads
