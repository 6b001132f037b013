/*
 * Decides which ad to ask for when the game reports an event, and moves on to another network when
 * one has nothing to serve. An entry point leads to ShowAdWithEventType, where the handler picks a
 * network, then to the delay test, then to RequestFromNetwork, whose callback enters the fall-back
 * functions on failure. Banners share the request path but skip the delay and follow a fixed order
 * of networks. The steps work on one state, reached through Shared, and note what they did in its
 * decision record. BeginDecision has to come before the steps that fill that record, because it
 * wipes it.
 */
#include "ads/AdInitializer.h"

#include "ads/AdPrefKeys.h"
#include "ads/AdText.h"
#include "ads/AdvertisementHandler.h"
#include "ads/QELTSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace jam::ads {

namespace {

struct AdInitializerState : EngineService {
    AdInitializer::SharedState state;
};

using Result = AdDecision::Result;

std::string Name(AdvertisementType t) {
    return AdvertisementTypeName(t);
}
std::string Name(AdvertisementEventType t) {
    return AdvertisementEventTypeName(t);
}

// The new serial cuts off requests of the earlier decision: an answer to a request made under
// serial 4 that arrives under serial 5 leaves the new record alone.
void BeginDecision(bool banner, AdvertisementEventType event) {
    auto& s = AdInitializer::Shared();
    s.decision = AdDecision{};
    s.decision.banner = banner;
    s.decision.event = event;
    ++s.decisionSerial;
}

bool AdsRemoved() {
    return keys::RemoveAds.Get() == 1;
}

// One network asked for one ad; a failure goes on to the format's fall-back.
void RequestFromNetwork(AdvertisementType network, AdFormat format, const char* line,
                        void (*onFailure)(AdvertisementType)) {
    auto& s = AdInitializer::Shared();
    if (AdsRemoved()) {
        // Returning without calling onFailure ends the chain here; the next network would be
        // refused for the same reason.
        s.decision.adsRemoved = true;
        return;
    }
    if (line) Log::Info(line);
    // The attempt is found again by position, not by reference, because a fall-back appends to the
    // same vector and may move its elements. It is added before the request goes out, so a server
    // that answers inside Request finds it.
    size_t index = s.decision.attempts.size();
    s.decision.attempts.push_back({network, Result::Pending});
    uint64_t serial = s.decisionSerial;
    s.server->Request(network, format, [network, index, serial, onFailure](bool served) {
        auto& st = AdInitializer::Shared();
        if (st.decisionSerial == serial && index < st.decision.attempts.size())
            st.decision.attempts[index].result = served ? Result::Served : Result::Failed;
        // Comes after the result is stored, since the fall-back may start the next request before
        // this call returns.
        if (!served) onFailure(network);
    });
}

void Interstitial(AdvertisementType network, const char* line) {
    RequestFromNetwork(network, AdFormat::Interstitial, line, &AdInitializer::ShowAdOnAdFailure);
}

void Banner(AdvertisementType network, const char* line) {
    RequestFromNetwork(network, AdFormat::Banner, line, &AdInitializer::ShowBannerAdOnAdFailure);
}

// The ad goes first because ShowAdWithEventType starts a new decision, and the icon step then adds
// its flag to that record. In the other order the flag would be wiped.
void ServeEvent(AdvertisementEventType t) {
    AdInitializer::ShowAdWithEventType(t);
    AdInitializer::ShowIconAdWithEventType(t);
}

}  // namespace

AdInitializer::SharedState& AdInitializer::Shared() {
    return Engine::Current().Service<AdInitializerState>().state;
}

void AdInitializer::ShowGameStartedAdd() {
    Log::Info("Game start");
    ServeEvent(AdvertisementEventType::GameStart);
}

// Raises the rating event between the ad and the icon ad, as the two exit dialogues do, so these
// three cannot use ServeEvent. Gameplay start, complete and fail raise theirs before the ad.
void AdInitializer::ShowStartButtonPressAdd() {
    ShowAdWithEventType(AdvertisementEventType::PlayButtonPress);
    RaiseRatingEvent("StartButtonPress");
    ShowIconAdWithEventType(AdvertisementEventType::PlayButtonPress);
}

void AdInitializer::ShowSelectionScreenEntredAd() {
    ServeEvent(AdvertisementEventType::SelectionScene);
}

void AdInitializer::ShowGamePlayStartAdd() {
    RaiseRatingEvent("GameStart");
    // Calling an empty std::function throws, so without a source the level is logged as 0.
    const auto& level = Shared().savedLevel;
    LogFlurryEvent("GamePlay Start " + std::to_string(level ? level() : 0));
    ServeEvent(AdvertisementEventType::GameplayStart);
}

void AdInitializer::ShowGamePausedAdd() {
    ServeEvent(AdvertisementEventType::GamePause);
}

void AdInitializer::ShowGameCompleteScreenAdd() {
    RaiseRatingEvent("GameComplete");
    ServeEvent(AdvertisementEventType::GameComplete);
}

void AdInitializer::ShowGameFaillScreenAdd() {
    RaiseRatingEvent("GameFail");
    ServeEvent(AdvertisementEventType::GameFail);
}

void AdInitializer::ShowBackToMainMenuScreenAdd() {
    ServeEvent(AdvertisementEventType::GameplayHome);
}

void AdInitializer::ShowMainMenuExitDialogueAdd() {
    ShowAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
    RaiseRatingEvent("MainMenuExit");
    ShowIconAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
}

void AdInitializer::ShowGameplayExitDialogueAdd() {
    ShowAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
    RaiseRatingEvent("GameplayExit");
    ShowIconAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
}

void AdInitializer::ShowAdWithEventType(AdvertisementEventType t) {
    auto& s = Shared();
    Log::Info("Trying To Show Ad" + Name(t));
    // The failure count belongs to one event; without this reset, failures of earlier events would
    // shorten the fall-back chain of this one.
    s.CurrentFailureIndex = 0;
    BeginDecision(false, t);
    LogFlurryEvent(Name(t));
    bool found = false;
    AdChoice choice = AdvertisementHandler::GetInstance().ChooseAdAtAdEvent(t, &found);
    s.decision.eventFound = found;
    s.decision.choice = choice;
    ShowAdWithAdEvent(choice.type);
}

// Applies the minimum delay to the first network of an event. Fall-backs call the unconditional
// version instead, since the time stored by the first request would hold them back.
void AdInitializer::ShowAdWithAdEvent(AdvertisementType typeToShow) {
    auto& s = Shared();
    Log::Info("Trying To Show Ad" + Name(typeToShow));
    if (typeToShow == AdvertisementType::NONE) {
        ShowAdWithAdEventUnconditionally(typeToShow);
        return;
    }
    Log::Info("showing any add");
    // Real time: the pause and failure screens slow the game's clock, not the player's.
    auto now = static_cast<float>(Time::realtimeSinceStartup());
    // -1 means no ad was tried yet, and the time since start-up then counts as elapsed. With a
    // delay of 30, a first event at 12 s is held for another 18 s; with the last ad at 100 s, an
    // event at 135 s goes ahead.
    float elapsed = s.LastTime == -1 ? now : now - s.LastTime;
    if (elapsed <= s.AD_SHOW_DELAY) {
        float wait = s.AD_SHOW_DELAY - elapsed;
        Log::Info("Cannot Show Ad This Time. Please Wait " + text::FormatFloat(wait) + " (s)");
        s.decision.held = true;
        s.decision.waitSeconds = wait;
        return;
    }
    // Stored when the attempt starts, so a chain in which all networks fail still uses up the
    // slot. A held event returns before this and does not push the next ad further away.
    s.LastTime = now;
    Log::Info("Time Difference Between Last Ad Call is " + text::FormatFloat(elapsed) +
              " AD_SHOW_DELAY " + text::FormatFloat(s.AD_SHOW_DELAY));
    ShowAdWithAdEventUnconditionally(typeToShow);
}

void AdInitializer::ShowAdWithAdEventUnconditionally(AdvertisementType typeToShow) {
    Log::Info("Trying To Show Ad" + Name(typeToShow));
    switch (typeToShow) {
        case AdvertisementType::Admob:
            ShowGoogleMobileAdsIntestetial();
            break;
        case AdvertisementType::Chartboost:
            ShowChartboost();
            break;
        case AdvertisementType::UnityAd:
            ShowUnityAds();
            break;
        case AdvertisementType::AppLovin:
            ShowAppLovinInterstetial();
            break;
        case AdvertisementType::AdColony:
            ShowAdColonyInterstetial();
            break;
        case AdvertisementType::Vungle:
            ShowVungleAd();
            break;
        case AdvertisementType::FacebookAd:
            ShowFacebookInter();
            break;
        case AdvertisementType::NONE:
        case AdvertisementType::IconAd:
            break;
    }
}

// With the limit at 10, the first nine failures of an event each lead on to another network and
// the tenth sets gaveUp, so a chain makes at most ten requests.
void AdInitializer::ShowAdOnAdFailure(AdvertisementType ae) {
    if (!IncrementAndTestFailure()) {
        Shared().decision.gaveUp = true;
        return;
    }
    AdvertisementType next = FindNextAdEventToShowOnAdEventFailure(ae);
    Log::Info("Next Ad To Show After Failure of " + Name(ae) + " is " + Name(next));
    ShowAdWithAdEventUnconditionally(next);
}

// Reads the stack as a ring: in {Admob, Vungle, UnityAd} a failure of UnityAd at index 2 gives (2
// + 1) % 3 = 0, so Admob is next. For a network listed twice, its first place decides what
// follows.
AdvertisementType AdInitializer::FindNextAdEventToShowOnAdEventFailure(AdvertisementType ae) {
    const auto& stack = AdvertisementHandler::GetInstance().FailureStack;
    for (size_t i = 0; i < stack.size(); ++i)
        if (stack[i] == ae) return stack[(i + 1) % stack.size()];
    // Taken when the stack is empty or does not list the network. Vungle may then follow itself,
    // and the failure limit ends that.
    return AdvertisementType::Vungle;
}

bool AdInitializer::IncrementAndTestFailure() {
    auto& s = Shared();
    ++s.CurrentFailureIndex;
    Log::Info("Ads Failed Till Now " + std::to_string(s.CurrentFailureIndex));
    return s.CurrentFailureIndex < s.TotalFailuresToTest;
}

// Has its own test in the handler, so the icon ad can appear for an event whose other ad is held
// by the delay.
void AdInitializer::ShowIconAdWithEventType(AdvertisementEventType t) {
    if (AdvertisementHandler::GetInstance().TestExistanceIconAdAtAdEvent(t)) ShowIconAd();
}

void AdInitializer::ShowIconAd() {
    auto& s = Shared();
    s.decision.iconAd = true;
    // One view per scene: a repeated event keeps the view that cycles already instead of
    // stacking views and fetch loops.
    if (s.iconView) {
        Log::Info("Showing Icon Ads");
        return;
    }
    AdInitializer* self = s.intance.get();
    if (!self || !self->IconAdGO) {
        Log::Warning("No icon ad view in this scene; the icon ad is not shown");
        return;
    }
    s.iconView = Resources::Instantiate(self->IconAdGO);
    Log::Info("Showing Icon Ads");
}

void AdInitializer::LogFlurryEvent(const std::string& e) {
    Log::Info("Trying to Log Flurry Event " + e);
}

// Starts at UnityAd with no handler choice and no delay. The new decision replaces that of the
// last ad event, so LastDecision describes the banner from here on.
void AdInitializer::ShowBannerView() {
    Log::Info("Show Banner View");
    Shared().CurrentBannerFailureIndex = 0;
    BeginDecision(true, AdvertisementEventType::Default);
    ShowBannerAdWithAdEventUnconditionally(AdvertisementType::UnityAd);
}

void AdInitializer::ShowBannerAdWithAdEventUnconditionally(AdvertisementType typeToShow) {
    switch (typeToShow) {
        case AdvertisementType::Admob:
            ShowGoogleMobileAdsBannerView();
            break;
        case AdvertisementType::UnityAd:
            ShowUnityAdsBannerView();
            break;
        case AdvertisementType::AppLovin:
            ShowAppLovinBannerView();
            break;
        case AdvertisementType::Vungle:
            ShowVungleAdsBannerView();
            break;
        case AdvertisementType::FacebookAd:
            ShowFacebookAdsBannerView();
            break;
        default:
            break;  // no banner of that network: the chain ends here
    }
}

void AdInitializer::ShowBannerAdOnAdFailure(AdvertisementType ae) {
    AdvertisementType next = FindNextBannerAdEventToShowOnAdEventFailure(ae);
    Log::Info("Next Banner Ad To Show After Failure of " + Name(ae) + " is " + Name(next));
    ShowBannerAdWithAdEventUnconditionally(next);
}

// The seven networks form a ring, which has no end of its own. From UnityAd it runs through
// AppLovin, FacebookAd and Admob to AdColony, which has no banner case, so the chain stops after
// four requests. Giving AdColony a banner case would carry it on to Chartboost.
AdvertisementType AdInitializer::FindNextBannerAdEventToShowOnAdEventFailure(AdvertisementType ae) {
    using T = AdvertisementType;
    switch (ae) {
        case T::Admob:
            return T::AdColony;
        case T::Chartboost:
            return T::Vungle;
        case T::UnityAd:
            return T::AppLovin;
        case T::AppLovin:
            return T::FacebookAd;
        case T::AdColony:
            return T::Chartboost;
        case T::Vungle:
            return T::UnityAd;
        case T::FacebookAd:
            return T::Admob;
        case T::NONE:
        case T::IconAd:
            return T::NONE;
    }
    return T::NONE;
}

bool AdInitializer::IncrementAndTestBannerFailure() {
    auto& s = Shared();
    ++s.CurrentBannerFailureIndex;
    Log::Info("Banner Ads Failed Till Now " + std::to_string(s.CurrentBannerFailureIndex));
    return s.CurrentBannerFailureIndex < s.TotalBannerFailuresToTest;
}

void AdInitializer::ShowGoogleMobileAdsIntestetial() {
    Interstitial(AdvertisementType::Admob, nullptr);
}
void AdInitializer::ShowChartboost() {
    Interstitial(AdvertisementType::Chartboost, nullptr);
}
void AdInitializer::ShowUnityAds() {
    Interstitial(AdvertisementType::UnityAd, "Trying To Show UnityAd Ads");
}
void AdInitializer::ShowAppLovinInterstetial() {
    Interstitial(AdvertisementType::AppLovin, "Trying To Show AppLovin Ads");
}
void AdInitializer::ShowAdColonyInterstetial() {
    Interstitial(AdvertisementType::AdColony, "Trying To Show AdColoney Ads");
}
void AdInitializer::ShowVungleAd() {
    Interstitial(AdvertisementType::Vungle, "Trying To Show Vungle Ads");
}
void AdInitializer::ShowFacebookInter() {
    Interstitial(AdvertisementType::FacebookAd, "Trying To Show Facebook Ads");
}

void AdInitializer::ShowGoogleMobileAdsBannerView() {
    Banner(AdvertisementType::Admob, "ShowGoogleMobileAdsBannerView");
}
void AdInitializer::ShowUnityAdsBannerView() {
    Banner(AdvertisementType::UnityAd, "ShowUnityAdsBannerView");
}
void AdInitializer::ShowAppLovinBannerView() {
    Banner(AdvertisementType::AppLovin, "ShowAppLovinBannerView");
}
void AdInitializer::ShowVungleAdsBannerView() {
    Banner(AdvertisementType::Vungle, "ShowVungleAdsBannerView");
}
void AdInitializer::ShowFacebookAdsBannerView() {
    Banner(AdvertisementType::FacebookAd, "ShowFacebookAdsBannerView");
}

// RequestFromNetwork uses the server without a null test, so null is turned into the unwired
// server here. The assignment destroys the previous server.
void AdInitializer::SetAdNetworkServer(std::unique_ptr<IAdNetworkServer> server) {
    Shared().server = server ? std::move(server) : std::make_unique<UnwiredAdNetworkServer>();
}

// Null takes the sink out, and rating events then go to the log. The pointer must be cleared
// before the sink is destroyed.
void AdInitializer::SetRatingEventSink(IRatingEventSink* sink) {
    Shared().ratingEvents = sink;
}

void AdInitializer::SetSavedLevelSource(std::function<int()> source) {
    Shared().savedLevel = std::move(source);
}

void AdInitializer::RaiseRatingEvent(const std::string& eventName) {
    if (auto* sink = Shared().ratingEvents) {
        sink->EventDidOccur(eventName);
        return;
    }
    Log::Info("Rating event " + eventName + " (no rating prompt to count it)");
}

}  // namespace jam::ads
