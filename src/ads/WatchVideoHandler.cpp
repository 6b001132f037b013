/*
 * Runs the rewarded-video buttons along two paths. WatchVideoHandler asks the mediation manager
 * for an ad and hands it a callback that ends in OnVideoAdCompleted. WatchVideoGetCoins walks the
 * kNetworks table through AnyRewardedVideoAvailable and has no reward callback of its own. In
 * both, ReloadRewardedAd refreshes the two flags and shows or hides the UI object.
 */
#include "ads/WatchVideoHandler.h"

#include "ads/AdInitializer.h"
#include "ads/MediationManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam::ads {

namespace {

struct Network {
    bool (*canShow)();
    void (*load)();
    void (*show)();
};

// The order in which the older buttons try the framework's networks.
constexpr Network kNetworks[] = {
    {&AdInitializer::CanShowUnityAdIncentivized, &AdInitializer::LoadUnityAdIncentivized,
     &AdInitializer::ShowUnityAdIncentivizedGetCoins},
    {&AdInitializer::CanShowAppLovinAdIncentivized, &AdInitializer::LoadAppLovinAdIncentivized,
     &AdInitializer::ShowAppLovinAdIncentivizedGetCoins},
    {&AdInitializer::CanShowVungleAdIncentivized, &AdInitializer::LoadVungleAdIncentivized,
     &AdInitializer::ShowVungleAdIncentivizedGetCoins},
    {&AdInitializer::CanShowFacebookAdsIncentivized, &AdInitializer::LoadFacebookAdIncentivized,
     &AdInitializer::ShowFacebookAdsGetCoins},
    {&AdInitializer::CanShowGoogleMobileAdsAdIncentivized,
     &AdInitializer::LoadGoogleMobileAdsIncentivized,
     &AdInitializer::ShowGoogleMobileAdIncentivizedGetCoins},
};

void ShowUI(const Ref<Object>& ui, bool available) {
    if (auto* o = ui.get()) o->SetActive(available);
}

}  // namespace

// Not a plain query: the first network that can show does so at once and ends the search. If the
// first two can't and the third can, those two are told to load, the third shows, and the last two
// aren't asked. A ready mediation ad is only reported, not shown.
bool AnyRewardedVideoAvailable(bool countMediation) {
    for (const Network& n : kNetworks) {
        if (n.canShow()) {
            n.show();
            return true;
        }
        n.load();
    }
    MediationManager* m = MediationManager::instance.get();
    return countMediation && m && m->IsRewardedAdReady();
}

void WatchVideoHandler::WatchVideo() {
    MediationManager* m = MediationManager::instance.get();
    if (!m) {
        Log::Warning("Watch video: no mediation manager; no video is shown");
        return;
    }
    if (!AdInitializer::TestInternetReachability(true)) return;
    // Read before the request, so the dialogue below depends on what was ready at the press, not
    // on what the call changes.
    bool ready = m->IsRewardedAdReady();
    // The handle is weak: a reward that arrives after this screen is gone pays nothing.
    Ref<WatchVideoHandler> self(this);
    m->ShowRewardedAd([self] {
        if (auto* h = self.get()) h->VideoAdDidCompleted();
    });
    if (!ready) AdInitializer::ShowWatchVideoAdNotAvailableDialogue();
}

void WatchVideoHandler::WatchVideoFor(std::function<void()> reward) {
    constexpr const char* kName = "WatchVideoHandler";
    Object* o = Object::Find(kName);
    WatchVideoHandler* h = o ? o->GetComponent<WatchVideoHandler>() : nullptr;
    // Also reached when an object of that name lacks the component; a new object is then made.
    if (!h) h = Object::Create(kName)->AddComponent<WatchVideoHandler>();
    // Cleared even when reward is empty, so an earlier press's reward isn't paid for this video.
    h->OnVideoAdCompleted.Clear();
    if (reward) h->OnVideoAdCompleted.Add(std::move(reward));
    h->WatchVideo();
}

void WatchVideoHandler::VideoAdDidCompleted() {
    Log::Info("Video Ad Completely Shown. WOW");
    OnVideoAdCompleted.Invoke();
}

void WatchVideoHandler::ReloadRewardedAd() {
    isAdAvailable = false;
    isInternetAvailable = AdInitializer::TestInternetReachability(false);
    if (isInternetAvailable) isAdAvailable = AnyRewardedVideoAvailable(true);
    ShowUI(UI, isAdAvailable);
}

void WatchVideoGetCoins::WatchVideoAndGetCoins() {
    // Reset first, so the offline return leaves no stale true.
    isAdAvailable = false;
    isInternetAvailable = AdInitializer::TestInternetReachability(true);
    if (!isInternetAvailable) return;
    // Mediation is left out because nothing here would show its ad: counting it would end the
    // press with neither video nor dialogue.
    isAdAvailable = AnyRewardedVideoAvailable(false);
    Log::Info(std::string(" Ad Available : ") + (isAdAvailable ? "True" : "False"));
    if (!isAdAvailable) AdInitializer::ShowWatchVideoAdNotAvailableDialogue();
}

void WatchVideoGetCoins::ReloadRewardedAd() {
    isAdAvailable = false;
    isInternetAvailable = AdInitializer::TestInternetReachability(false);
    // Offline the search is skipped, so UI is hidden.
    if (isInternetAvailable) isAdAvailable = AnyRewardedVideoAvailable(false);
    ShowUI(UI, isAdAvailable);
    Log::Info(std::string("Can show rewarded add") + (isAdAvailable ? "True" : "False"));
}

}  // namespace jam::ads
