#include "ads/AdServices.h"

#include "ads/MediationManager.h"
#include "ads/MediationNetworkManager.h"
#include "analytics/AnalyticsMediator.h"
#include "analytics/FirebaseConnection.h"
#include "analytics/UIManagerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/AppEvents.h"
#include "platform/sdk/SdkRegistry.h"

namespace jam::ads {

namespace {

template <class T>
T* Create(const char* name) {
    Object* o = Object::Create(name);
    return o->AddComponent<T>();
}

}  // namespace

void EnsureAdServices() {
    Engine& e = Engine::Current();
    // A build scope: the fields below are set before Awake runs.
    e.BeginBuild();
    if (!analytics::FirebaseConnection::instance)
        Create<analytics::FirebaseConnection>("FirebaseConnection");
    if (!analytics::AnalyticsMediator::instance)
        Create<analytics::AnalyticsMediator>("AnalyticsMediator");
    if (!analytics::UIManagerScript::instance)
        Create<analytics::UIManagerScript>("UIManagerScript");
    if (!Object::Find("MediationNetworkManager"))
        Object::DontDestroyOnLoad(
            &Create<MediationNetworkManager>("MediationNetworkManager")->object());
    if (!MediationManager::instance) {
        auto* m = Create<MediationManager>("MediationManager");
        // The first collapsible banner shows from the start at the top, clear of the standard
        // banner at the bottom. The exit dialogue hides it and shows the second at the bottom;
        // closing the dialogue puts the third at the top, where the first was.
        m->collapsibleBannerPos_1 = sdk::AdPosition::Top;
        m->collapsibleBannerPos_2 = sdk::AdPosition::Bottom;
        m->collapsibleBannerPos_3 = sdk::AdPosition::Top;
        // The window's focus is the desktop's foreground/background: app-open ads follow it.
        GetAppEvents().onForeground.Add([] { sdk::NotifyApplicationFocus(true); });
        GetAppEvents().onBackground.Add([] { sdk::NotifyApplicationFocus(false); });
    }
    e.EndBuild();
}

}  // namespace jam::ads
