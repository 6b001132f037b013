/*
 * Checks which network an ad event ends up with: the weighted roll, skip counters, the delay
 * between ads, the chain of fallbacks after a failure, and banners. A test usually applies a
 * settings document, may install a scripted server, moves the clock with StepSeconds and calls an
 * entry point. It then judges the outcome by the recorded decision, the server's requests and the
 * log. The decision describes the latest call, so it has to be examined before the next entry
 * point runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "AdsTestSupport.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"

namespace jam::ads::test {
namespace {

using T = AdvertisementType;
using E = AdvertisementEventType;
using Result = AdDecision::Result;

// Reduces a decision to the order in which networks were tried, so that a whole chain can be
// compared in one expectation.
std::vector<T> Networks(const AdDecision& d) {
    std::vector<T> out;
    for (auto& a : d.attempts) out.push_back(a.network);
    return out;
}

class AdPolicyTest : public AdsTest {
protected:
    // With no delay, events that follow each other closely are not held back. The tests about the
    // delay set their own value.
    AdPolicyTest() { AdInitializer::Shared().AD_SHOW_DELAY = 0; }

    ScriptedServer& InstallServer() {
        auto s = std::make_unique<ScriptedServer>();
        // The reference is taken before the pointer is moved away. AdInitializer then owns the
        // server, while the test goes on scripting it and reading its requests through the
        // reference.
        ScriptedServer& ref = *s;
        AdInitializer::SetAdNetworkServer(std::move(s));
        return ref;
    }
    const AdDecision& Last() { return AdInitializer::LastDecision(); }
};

TEST_F(AdPolicyTest, SkipCountTwoSkipsTwiceThenServesAndKeepsEachEventsCounter) {
    Apply(Doc(Event("GameComplete", {{"Admob", 100}}, "2") +
              Event("GameFail", {{"Admob", 100}}, "2")));
    AdvertisementEvent* ev = Handler().GetAdvertisementEventWithType(E::GameComplete);
    std::vector<T> got;
    for (int i = 0; i < 7; ++i) got.push_back(ev->GetRandomAdTypeShownThisTime());
    EXPECT_EQ(got,
              (std::vector<T>{T::NONE, T::NONE, T::Admob, T::NONE, T::NONE, T::Admob, T::NONE}));
    // Calls 1, 2, 4, 5 and 7 are skipped and each served call starts the count over, so the
    // seventh call leaves 1.
    EXPECT_EQ(Prefs::GetInt("GameCompleteSkipCount"), 1);
    // Only GameComplete was rolled. A key for GameFail would mean that the two events share a
    // counter.
    EXPECT_FALSE(Prefs::HasKey("GameFailSkipCount"));
    // The number in the message is the counter, not the configured limit: of the five skips, only
    // calls 2 and 5 reach 2. Printing the limit would give five matches.
    EXPECT_EQ(log_.Count("Have To Skip Ad 2 Times"), 2);

    // Through the entry point, a skipped opportunity asks no network.
    ScriptedServer& server = InstallServer();
    StepSeconds(1);
    AdInitializer::ShowGameFaillScreenAdd();
    EXPECT_TRUE(Last().choice.skipped);
    EXPECT_TRUE(server.requests.empty());
    EXPECT_EQ(Prefs::GetInt("GameFailSkipCount"), 1);
}

TEST_F(AdPolicyTest, ImpossibleWeightsChooseNoNetwork) {
    // The fourth pair adds up to one more than the largest int and the fifth to one less than the
    // smallest. The smallest int is written as a subtraction because 2147483648 does not fit in an
    // int literal.
    const std::vector<std::vector<std::pair<std::string, int>>> cases = {
        {{"Admob", 0}, {"UnityAd", 0}},
        {{"Admob", 5}, {"UnityAd", -5}},  // sums to 0, yet a bare roll of 0 would land on Admob
        {{"Admob", -10}, {"UnityAd", 5}},
        {{"Admob", 2147483647}, {"UnityAd", 1}},
        {{"Admob", -2147483647 - 1}, {"UnityAd", -1}},
        {},
    };
    for (auto& entries : cases) {
        Apply(Doc(Event("GameComplete", entries)));
        AdvertisementEvent* ev = Handler().GetAdvertisementEventWithType(E::GameComplete);
        // A wrong choice might appear on some rolls only, so each set of weights is drawn
        // repeatedly.
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(ev->GetRandomAdTypeShownThisTime(), T::NONE) << entries.size();
    }
    EXPECT_TRUE(
        log_.Contains("weights add up to more than a 32-bit sum holds; no network is chosen"));
}

TEST_F(AdPolicyTest, TheIconAdIsRolledAgainAndNeverChosen) {
    Apply(Doc(Event("GameComplete", {{"IconAd", 50}, {"Admob", 50}}) +
              Event("GameFail", {{"IconAd", 50}, {"Admob", 0}}) +
              Event("GamePause", {{"IconAd", 100}})));
    AdvertisementEvent* mixed = Handler().GetAdvertisementEventWithType(E::GameComplete);
    // Half of the weight belongs to the icon ad, so without the second roll about every other draw
    // would return it. Passing 200 draws by luck is practically impossible.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(mixed->GetRandomAdTypeShownThisTime(), T::Admob);
    EXPECT_TRUE(log_.Contains("Was Selection Icon Ad, Looping Again"));

    // Only the icon ad has weight: the re-roll ends instead of looping for ever.
    AdvertisementEvent* iconOnly = Handler().GetAdvertisementEventWithType(E::GameFail);
    EXPECT_EQ(iconOnly->GetRandomAdTypeShownThisTime(), T::NONE);
    EXPECT_TRUE(log_.Contains("no network other than the icon ad has weight"));

    // With the icon ad as its sole entry the event also yields NONE here, but through a different
    // log line. Showing the icon is the entry point's work, which the next test covers.
    EXPECT_EQ(Handler().GetAdvertisementEventWithType(E::GamePause)->GetRandomAdTypeShownThisTime(),
              T::NONE);
    EXPECT_TRUE(log_.HasLine("Selection Screen None"));
}

TEST_F(AdPolicyTest, AnIconOnlyEventShowsItsIconAdEveryTimeWithoutAskingANetwork) {
    Apply(Doc(Event("GamePause", {{"IconAd", 100}})));
    ScriptedServer& server = InstallServer();
    Object* host = Object::Create("Ads");
    auto* init = host->AddComponent<AdInitializer>();
    int views = 0;
    // Stands in for the real icon view and counts how often one is created.
    init->IconAdGO = [&views](Object* parent) {
        ++views;
        return Object::Create("IconAdView", parent);
    };
    StepSeconds(1);
    server.requests.clear();  // the banner refresh the component starts
    for (int i = 0; i < 3; ++i) AdInitializer::ShowGamePausedAdd();
    EXPECT_EQ(views, 1);  // one view per scene, however often the event comes
    // All three events are handled as icon ads even though the view is created once.
    EXPECT_EQ(log_.Count("Showing Icon Ads"), 3);
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(AdPolicyTest, TheDelayCountsRealTimeEvenWhenTheGameIsSlowed) {
    for (float scale : {1.f, 0.01f}) {
        // Each pass needs a process clock that starts at zero, or the wait for the first ad would
        // not come out the same for the second scale.
        Boot();
        InstallServer().serving = {T::UnityAd, T::Admob};
        Apply(AdvertisementHandler::GetFileXMLData());
        AdInitializer::Shared().AD_SHOW_DELAY = 60;

        // The first ad of a process waits until the process has run for the delay.
        StepSeconds(30);
        AdInitializer::ShowGameCompleteScreenAdd();
        EXPECT_TRUE(Last().held);
        // 60 seconds of delay less the 30 that have passed.
        EXPECT_NEAR(Last().waitSeconds, 30, 0.01);

        // Brings the clock to 61 seconds, just past the delay.
        StepSeconds(31);
        AdInitializer::ShowGameCompleteScreenAdd();
        EXPECT_FALSE(Last().held);
        ASSERT_EQ(Last().attempts.size(), 1u);
        EXPECT_EQ(Last().attempts[0].result, Result::Served);

        Time::SetTimeScale(scale);
        log_.Clear();
        // At scale 0.01 these ten seconds are only 0.1 seconds of game time. A delay measured in
        // game time would report about 59.9 seconds left instead of 50.
        StepSeconds(10);
        AdInitializer::ShowGameFaillScreenAdd();
        EXPECT_TRUE(Last().held) << scale;
        EXPECT_TRUE(Last().attempts.empty());
        const std::string prefix = "Cannot Show Ad This Time. Please Wait ";
        std::string line;
        for (auto& e : log_.entries())
            if (e.text.rfind(prefix, 0) == 0) line = e.text;
        ASSERT_FALSE(line.empty()) << log_.Joined();
        EXPECT_EQ(line.substr(line.size() - 4), " (s)");
        // strtod starts right after the prefix and stops at the space before the unit. The
        // expected value is the 60 second delay less the 10 since the served ad.
        EXPECT_NEAR(std::strtod(line.c_str() + prefix.size(), nullptr), 50.0, 0.01) << line;
    }
}

TEST_F(AdPolicyTest, AFailingRequestTriesExactlyTenNetworksAlongTheFailureStack) {
    Apply(Doc(Event("GameComplete", {{"Admob", 100}})));
    StepSeconds(1);
    AdInitializer::ShowGameCompleteScreenAdd();  // nothing is wired: every network fails
    // Each failure moves to the entry after the failed network in the default stack, and Admob,
    // its last entry, wraps round to Vungle. Five networks make ten attempts two full rounds, and
    // the limit is what ends the cycle.
    EXPECT_EQ(Networks(Last()),
              (std::vector<T>{T::Admob, T::Vungle, T::UnityAd, T::AppLovin, T::AdColony, T::Admob,
                              T::Vungle, T::UnityAd, T::AppLovin, T::AdColony}));
    EXPECT_TRUE(Last().gaveUp);
    EXPECT_EQ(log_.Count("Ads Failed Till Now "), 10);
    EXPECT_TRUE(log_.HasLine("Ads Failed Till Now 10"));
    EXPECT_TRUE(log_.HasLine("Next Ad To Show After Failure of Admob is Vungle"));
    EXPECT_TRUE(log_.HasLine("Trying To Show AdColoney Ads"));

    // The next event starts counting again.
    StepSeconds(1);
    AdInitializer::ShowGameCompleteScreenAdd();
    // A failure count carried over from the previous event would stop this one before its tenth
    // attempt.
    EXPECT_EQ(Last().attempts.size(), 10u);
}

TEST_F(AdPolicyTest, TheChainStopsAtTheFirstNetworkThatServesAndLeavesTheStackAtVungle) {
    ScriptedServer& server = InstallServer();
    server.serving = {T::UnityAd};
    Apply(Doc(Event("GameComplete", {{"Admob", 100}})));
    StepSeconds(1);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(Networks(Last()), (std::vector<T>{T::Admob, T::Vungle, T::UnityAd}));
    EXPECT_EQ(Last().attempts.back().result, Result::Served);
    EXPECT_FALSE(Last().gaveUp);

    // A network missing from the failure stack hands over to Vungle.
    server.serving = {T::Vungle};
    // This stack lists neither Chartboost nor Vungle, so the hand-over to Vungle is a fixed
    // fallback and not the first entry of the stack, which is Admob.
    Apply(Doc(Event("GameComplete", {{"Chartboost", 100}}) +
              "<FailureStack><AdvertisementType Name=\"Admob\"/><AdvertisementType "
              "Name=\"UnityAd\"/></FailureStack>"));
    StepSeconds(1);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(Networks(Last()), (std::vector<T>{T::Chartboost, T::Vungle}));
    EXPECT_TRUE(log_.HasLine("Next Ad To Show After Failure of Chartboost is Vungle"));
}

TEST_F(AdPolicyTest, RemovedAdsPassTheGateButAskNoNetwork) {
    ScriptedServer& server = InstallServer();
    Apply(AdvertisementHandler::GetFileXMLData());
    AdInitializer::Shared().AD_SHOW_DELAY = 60;
    Prefs::SetInt("RemoveAds", 1);
    StepSeconds(61);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_TRUE(Last().adsRemoved);
    // The event counts as an ad for the delay although nothing was shown: the gate stores the
    // current time before the removal takes effect.
    EXPECT_NEAR(AdInitializer::Shared().LastTime, 61, 0.01);
    AdInitializer::ShowBannerView();
    EXPECT_TRUE(server.requests.empty());
    EXPECT_FALSE(log_.Contains("Ads Failed Till Now"));

    StepSeconds(10);
    AdInitializer::ShowGameFaillScreenAdd();
    // Ten seconds after the stored time the 60 second delay is still running, so this event is
    // held like one after a real ad.
    EXPECT_TRUE(Last().held);
}

TEST_F(AdPolicyTest, TheBannerChainEndsAtAdColony) {
    ScriptedServer& server = InstallServer();
    AdInitializer::ShowBannerView();
    // Banners follow their own order, which includes FacebookAd and does not come from the failure
    // stack.
    EXPECT_EQ(Networks(Last()), (std::vector<T>{T::UnityAd, T::AppLovin, T::FacebookAd, T::Admob}));
    EXPECT_TRUE(Last().banner);
    for (auto& r : server.requests) EXPECT_EQ(r.second, AdFormat::Banner);
    EXPECT_TRUE(log_.HasLine("ShowGoogleMobileAdsBannerView"));
    // AdColony is named as the next network but never appears among the attempts, so the chain
    // ends there without reporting a total of failures.
    EXPECT_TRUE(log_.HasLine("Next Banner Ad To Show After Failure of Admob is AdColony"));
    EXPECT_FALSE(log_.Contains("Banner Ads Failed Till Now"));

    server.serving = {T::AppLovin};
    AdInitializer::ShowBannerView();
    // A new banner call starts from UnityAd again, wherever the previous chain stopped.
    EXPECT_EQ(Networks(Last()), (std::vector<T>{T::UnityAd, T::AppLovin}));
}

TEST_F(AdPolicyTest, EntryPointsServeTheirEventAndRaiseTheirRatingEvent) {
    struct Sink : IRatingEventSink {
        std::vector<std::string> events;
        void EventDidOccur(const std::string& e) override { events.push_back(e); }
    } sink;
    AdInitializer::SetRatingEventSink(&sink);
    InstallServer();
    Apply(AdvertisementHandler::GetFileXMLData());
    struct Case {
        void (*entry)();
        E event;
        const char* rating;
    };
    // The rating name does not always follow the ad event: the gameplay start raises "GameStart",
    // while the entry for E::GameStart raises nothing. A null rating means that no event may reach
    // the sink.
    const Case cases[] = {
        {&AdInitializer::ShowGameStartedAdd, E::GameStart, nullptr},
        {&AdInitializer::ShowStartButtonPressAdd, E::PlayButtonPress, "StartButtonPress"},
        {&AdInitializer::ShowSelectionScreenEntredAd, E::SelectionScene, nullptr},
        {&AdInitializer::ShowGamePlayStartAdd, E::GameplayStart, "GameStart"},
        {&AdInitializer::ShowGamePausedAdd, E::GamePause, nullptr},
        {&AdInitializer::ShowGameCompleteScreenAdd, E::GameComplete, "GameComplete"},
        {&AdInitializer::ShowGameFaillScreenAdd, E::GameFail, "GameFail"},
        {&AdInitializer::ShowBackToMainMenuScreenAdd, E::GameplayHome, nullptr},
        {&AdInitializer::ShowMainMenuExitDialogueAdd, E::MainMenuExitDialogue, "MainMenuExit"},
        {&AdInitializer::ShowGameplayExitDialogueAdd, E::GameplayExitDialogue, "GameplayExit"},
    };
    for (const Case& c : cases) {
        sink.events.clear();
        c.entry();
        // The decision names the event even when the applied document does not define it, as with
        // GamePause.
        EXPECT_EQ(Last().event, c.event) << AdvertisementEventTypeName(c.event);
        EXPECT_EQ(sink.events,
                  c.rating ? std::vector<std::string>{c.rating} : std::vector<std::string>{});
    }
    // The sink is a local of this test, so it is unregistered before it goes out of scope.
    AdInitializer::SetRatingEventSink(nullptr);

    // The built-in document has no pause event.
    EXPECT_TRUE(log_.HasLine("No Ad Event With Type GamePause Added. Please Ad One(If Required)"));
    // The log text joins the event name directly to "Ad", without a space.
    EXPECT_TRUE(log_.HasLine("Trying To Show AdGameComplete"));
}

}  // namespace
}  // namespace jam::ads::test
