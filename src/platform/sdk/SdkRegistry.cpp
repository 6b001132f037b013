/*
 * Creates each SDK when it is first asked for and returns that instance from then on, unless
 * another is set. Changes of window focus also pass through here to the mediation SDK as app
 * states.
 */
#include "platform/sdk/SdkRegistry.h"

#include "platform/core/Resources.h"
#include "platform/sdk/OutboxAttribution.h"
#include "platform/sdk/OutboxEventAnalytics.h"
#include "platform/sdk/OutboxGameAnalytics.h"

namespace jam::sdk {

MediationSdk& SdkRegistry::mediation() {
    if (!mediation_) {
        TestNetworkSettings s;
        // Optional: the test network runs with its defaults unless a settings asset is shipped.
        if (auto text = GetResources().LoadText(kTestNetworkSettingsAsset)) {
            // With exceptions off, bad JSON parses to a discarded value; that is not an object, so
            // FromJson warns and returns the defaults.
            auto j = nlohmann::json::parse(*text, nullptr, false);
            s = TestNetworkSettings::FromJson(j);
        }
        mediation_ = std::make_shared<TestNetwork>(s);
    }
    return *mediation_;
}

EventAnalyticsSdk& SdkRegistry::eventAnalytics() {
    if (!event_) event_ = std::make_shared<OutboxEventAnalytics>();
    return *event_;
}

GameAnalyticsSdk& SdkRegistry::gameAnalytics() {
    if (!game_) game_ = std::make_shared<OutboxGameAnalytics>();
    return *game_;
}

AttributionSdk& SdkRegistry::attribution() {
    if (!attribution_) attribution_ = std::make_shared<OutboxAttribution>();
    return *attribution_;
}

TestNetwork* SdkRegistry::testNetwork() {
    // Null when a mediation SDK of another type is installed.
    return dynamic_cast<TestNetwork*>(&mediation());
}

void SdkRegistry::Shutdown() {
    // Looks at the pointer itself, since testNetwork() would create a network just to shut it
    // down.
    if (auto* t = dynamic_cast<TestNetwork*>(mediation_.get())) t->Detach();
}

void NotifyApplicationFocus(bool hasFocus) {
    if (!Engine::CurrentOrNull()) return;
    Sdks().mediation().NotifyAppState(hasFocus ? AppState::Foreground : AppState::Background);
}

}  // namespace jam::sdk
